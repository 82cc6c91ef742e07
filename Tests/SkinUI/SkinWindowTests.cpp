/*
 * Drives a skin window through its whole life inside a host window: load, use, unload, refusal and
 * reload. Load builds a skin from its text and leaves the reports of that load in mReports, so a
 * refused skin is checked by what it told as well as by the false it returned. State that should
 * outlive a skin is tested by changing it, unloading, and loading again. The opacity tests read
 * the layered style and alpha of the host through Win32, because the skin changes a window that it
 * does not own and has to give back.
 */
#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/GUI/Input.h"
#include "Tests/Support/GUI/Modal.h"
#include "Tests/Support/Paths.h"
#include "Vireo/Serialization/MemDataObject.h"

#include <windows.h>

#include <chrono>

namespace Vireo::SkinEngine::Testing {
namespace {

// The smallest skin with a size and a color, for tests that need a loaded window and care little
// for its content.
constexpr const char* kPlainSkin = "<SKIN width='120' height='80' background_color='#102030'/>";

using SkinWindow = CSkinFixture;

TEST_F(SkinWindow, ABuiltSkinTakesItsSizeAndReportsItselfLoaded)
{
    int loadedChanges = 0;
    // The connection is held to the end of the test, so that the unload is counted as well: 1
    // after the load, 2 after the unload.
    const Core::CConnection onLoaded = mWindow.GetLoadedEventProvider().Connect([&] { ++loadedChanges; });
    ASSERT_TRUE(Load("<SKIN width='120' height='80' background_color='#102030' name='Plain' author='Me'"
                     " language_version='1.0'/>"));
    EXPECT_TRUE(mWindow.IsLoaded());
    EXPECT_EQ(loadedChanges, 1);
    EXPECT_EQ(mWindow.GetSize(), Core::C2DSize(120, 80));
    EXPECT_STREQ(mWindow.GetName().GetText(), "Plain");
    EXPECT_STREQ(mWindow.GetAuthor().GetText(), "Me");
    EXPECT_STREQ(mWindow.GetEngineVersion().GetText(), "1.7");
    EXPECT_STREQ(GetSkinEngineVersion(), "1.7");

    // Reads the middle of the 120 by 80 window from the host's picture, which shows that the color
    // was really painted and not just parsed.
    const ::Vireo::Testing::CScreenshot shot(mHost.GetHandle());
    EXPECT_EQ(shot.GetPixel({60, 40}), (Graphics::CColor{0x10, 0x20, 0x30}));

    Unload();
    EXPECT_FALSE(mWindow.IsLoaded());
    EXPECT_EQ(loadedChanges, 2);
}

TEST_F(SkinWindow, ASkinWithoutSizeGetsATinyWindow)
{
    // Neither a width nor any content gives a size here, so the window falls back to 20 by 20.
    ASSERT_TRUE(Load("<SKIN light_mode='false'/>"));
    EXPECT_EQ(mWindow.GetSize(), Core::C2DSize(20, 20));
}

TEST_F(SkinWindow, TheModelThreadSetsThePeriodOfQueuedModelCalls)
{
    ASSERT_TRUE(Load(kPlainSkin));
    // The thread is reached as an object of the model under a fixed id, the way a skin would name
    // it; its refresh time is the period of the window's invoker serializer.
    Runtime::IDynamicObject* const thread = mWindow.GetModel().GetObjects().FindObject("model_thread");
    ASSERT_NE(thread, nullptr);
    auto* const refresh = thread->Find<Core::IRefreshTime>();
    ASSERT_NE(refresh, nullptr);
    // 50 is the period when the skin sets none.
    EXPECT_EQ(refresh->GetRefreshTime(), 50);
    refresh->SetRefreshTime(20);
    EXPECT_EQ(mWindow.GetInvokerSerializer().GetRefreshTime(), 20);
    EXPECT_TRUE(mWindow.GetInvokerSerializer().IsRunning());
    Unload();
    // Unloading also stops the serializer, so no queued model call is run for a skin that is gone.
    EXPECT_FALSE(mWindow.GetInvokerSerializer().IsRunning());
}

// The skin's end links the model; the MODEL element still names it and sets its refresh times.
TEST_F(SkinWindow, AModelInsideTheSkinAppliesItsOwnAttributes)
{
    // refresh_time_ms alone sets the period of the queued calls too, here 70. Given both
    // attributes, the one for the model thread wins, and the period is 30.
    const std::pair<const char*, int> cases[] = {
        {"refresh_time_ms='70'", 70},
        {"refresh_time_ms='70' model_thread_refresh_time='30'", 30},
    };
    for (const auto& [attributes, period] : cases) {
        ASSERT_TRUE(Load(std::string("<SKIN width='40' height='40'><MODEL id='inner' ") + attributes + "/></SKIN>"))
            << GetReport();
        EXPECT_STREQ(mWindow.GetModel().GetId(), "inner") << attributes;
        EXPECT_EQ(mWindow.GetInvokerSerializer().GetRefreshTime(), period) << attributes;
        Unload();
    }
}

TEST_F(SkinWindow, TheWindowPublishesItsOpacityAndWhetherItIsLoaded)
{
    // Both window parameters are linked to parameters of the skin's own model, so the test also
    // covers a link from an object that the window publishes and the skin does not declare.
    constexpr const char* kSkin = "<SKIN width='50' height='50' window.opacity='50%'><MODEL>"
                                  "<PARAM id='o' max='1'/><PARAM_LINK from='window.opacity' to='o'/>"
                                  "<PARAM id='l' max='1'/><PARAM_LINK from='window.loaded' to='l'/>"
                                  "</MODEL></SKIN>";
    SetWindowLongPtrA(mHost.GetHandle(), GWL_EXSTYLE,
                      GetWindowLongPtrA(mHost.GetHandle(), GWL_EXSTYLE) | WS_EX_LAYERED);
    // The host is layered with alpha 200 before the load, so that there is a state of its own to
    // bring back at the end.
    SetLayeredWindowAttributes(mHost.GetHandle(), 0, 200, LWA_ALPHA);
    ASSERT_TRUE(Load(kSkin));
    IParam* const opacity = FindParam("window.opacity");
    const IConstParam* const loaded = FindReadOnlyParam("window.loaded");
    ASSERT_TRUE(opacity && loaded);
    EXPECT_FLOAT_EQ(opacity->GetValue(), 0.5f);
    EXPECT_STREQ(opacity->GetInfo().GetName(), "Window Opacity");
    EXPECT_EQ(loaded->GetValue(), 1);
    // The value has passed through the link by the time the load returns.
    EXPECT_FLOAT_EQ(FindParam("l")->GetValue(), 1);

    BYTE alpha = 0;
    GetLayeredWindowAttributes(mHost.GetHandle(), nullptr, &alpha, nullptr);
    // Opacity runs linearly from 35 to 255: 0.5 * 220 + 35.5 is 145.5, cut to 145. The half in
    // 35.5 makes the cut round to the nearest value, and opacity 0 gives 35.
    EXPECT_EQ(alpha, static_cast<BYTE>((0.5f * 220 + 35.5f)));
    // At 0 the window stays in sight; at 1 it is opaque, not transparent.
    opacity->SetValue(0);
    GetLayeredWindowAttributes(mHost.GetHandle(), nullptr, &alpha, nullptr);
    EXPECT_EQ(alpha, 35);
    opacity->SetValue(1);
    // Full opacity drops the layered style altogether instead of setting an alpha of 255.
    EXPECT_FALSE(GetWindowLongPtrA(mHost.GetHandle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_FLOAT_EQ(mWindow.GetOpacity(), 1);

    // The host gets back what it had: layered, with its own alpha.
    opacity->SetValue(0.2f);
    // The opacity is moved off 1 just before this, so the skin's own alpha is in play when it
    // leaves: 0.2 would give 79, and the 200 read below can come only from the restored host.
    Unload();
    EXPECT_TRUE(GetWindowLongPtrA(mHost.GetHandle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    GetLayeredWindowAttributes(mHost.GetHandle(), nullptr, &alpha, nullptr);
    EXPECT_EQ(alpha, 200);
}

TEST_F(SkinWindow, WindowOpacityIsClampedAndReadAsARatio)
{
    // A percentage is divided by 100 and a bare number is taken as the ratio itself; then both are
    // held to 0 to 1. So '150%' is 1.5 and ends at 1, '2' ends at 1, and '-1' at 0.
    const std::pair<const char*, float> cases[] = {{"50%", 0.5f}, {"150%", 1}, {"2", 1}, {"-1", 0}, {"0.25", 0.25f}};
    for (const auto& [text, expected] : cases) {
        ASSERT_TRUE(Load(std::string("<SKIN width='10' height='10' window.opacity='") + text + "'/>")) << text;
        SetWindowLongPtrA(mHost.GetHandle(), GWL_EXSTYLE,
                          GetWindowLongPtrA(mHost.GetHandle(), GWL_EXSTYLE) | WS_EX_LAYERED);
        // Writing back the value just read must not change it, also on a host that is already
        // layered.
        mWindow.SetOpacity(mWindow.GetOpacity());
        EXPECT_FLOAT_EQ(mWindow.GetOpacity(), expected) << text;
        Unload();
    }
}

TEST_F(SkinWindow, AnUnknownIdFailsTheBuildWithAReportAndTheNextSkinStillLoads)
{
    // The link names a source that does not exist. One such fault refuses the whole skin, and the
    // report holds both the fault and the fatal line.
    EXPECT_FALSE(Load("<SKIN><MODEL><PARAM id='p' max='1'/><PARAM_LINK from='nope' to='p'/></MODEL></SKIN>"));
    ASSERT_EQ(mReports.size(), 1u);
    EXPECT_EQ(mReports[0].title, "Skin Parsing Error");
    EXPECT_NE(mReports[0].text.find("nope: Unknown identifier (object does not exist)."), std::string::npos);
    EXPECT_NE(mReports[0].text.find("Fatal error: skin parsing failed"), std::string::npos);
    EXPECT_FALSE(mWindow.IsLoaded());
    EXPECT_FALSE(mWindow.IsCreated());

    // Cut off anywhere, a document fails alone.
    const std::string skin = "<SKIN width='30' height='20'><ROW><COLUMN><TEXT value='a'/></COLUMN></ROW></SKIN>";
    // The cuts fall inside an opening tag (<RO), inside an attribute name (<TEXT va) and inside a
    // closing tag (</CO). Each gives one report, with nothing carried over from the cut before.
    for (std::size_t end : {skin.find("<ROW") + 3, skin.find("<TEXT") + 8, skin.find("</COLUMN>") + 4}) {
        EXPECT_FALSE(Load(skin.substr(0, end))) << end;
        EXPECT_EQ(mReports.size(), 1u) << end;
    }
    // The same text uncut loads, which proves that the cuts were the fault and that three failures
    // left the window usable.
    EXPECT_TRUE(Load(skin)) << GetReport();
    EXPECT_TRUE(mWindow.IsLoaded());
}

// The formula is refused while the editor only gathers the names that the skin asks for.
TEST_F(SkinWindow, AFormulaThatDoesNotBuildIsRefusedWithItsFaultAndTheFatalLine)
{
    // The formula lacks its closing parenthesis. The report has to give that reason beside the id,
    // and not just say that the parameter could not be made.
    EXPECT_FALSE(Load("<SKIN><MODEL><FORMULA_PARAM id='f' formula='max(1, 2' persistent='true'/></MODEL></SKIN>"));
    ASSERT_EQ(mReports.size(), 1u);
    EXPECT_EQ(mReports[0].title, "Skin Parsing Error");
    EXPECT_NE(mReports[0].text.find("'f': Cannot create param, invalid formula. A ')' is missing at the end."),
              std::string::npos)
        << mReports[0].text;
    EXPECT_NE(mReports[0].text.find("Fatal error: skin parsing failed"), std::string::npos) << mReports[0].text;
}

TEST_F(SkinWindow, ARefusedSkinDropsItsWindowsAndThreeDViewsBeforeItsReportWaitsForTheUser)
{
    std::string skin = "<SKIN width='300' height='100'><ROW>";
    for (int i = 0; i < 4; ++i)
        skin += "<VIEW_3D width='30' height='20'/><TEXT value='a' system_widget='true'/>";
    // The unknown id stands last in the row, behind four 3D views and four texts with system
    // windows, so there is something to drop when the build fails.
    const Core::CCharString path = mFolder.Write("skin.xml", skin + "<PARAM_TEXT param_id='nothing'/></ROW></SKIN>");
    // EnumChildWindows also visits children of children, and goes on while the callback returns
    // TRUE. With a null parent it walks the top-level windows instead, the report's box among
    // them, so a null handle could not pass for a count of 0.
    const auto countWindows = [](HWND iParent) {
        int count = 0;
        EnumChildWindows(
            iParent, [](HWND, LPARAM ioCount) CALLBACK -> BOOL { return ++*reinterpret_cast<int*>(ioCount), TRUE; },
            reinterpret_cast<LPARAM>(&count));
        return count;
    };
    // While the report is open, nothing answers the user but the box: whatever the skin made waits with it.
    int windowsDuringReport = -1;
    // Open does not return while its box is up, so the box has to be found and answered from
    // outside this call. The step returns false until the box exists. It counts the windows first
    // and closes the box after, since the count is about the time that the report is open.
    const ::Vireo::Testing::CBackgroundStep answer([&] {
        const HWND box = ::Vireo::Testing::FindTopLevelWindow("Skin Parsing Error");
        if (!box)
            return false;
        windowsDuringReport = countWindows(mWindow.GetWindowHandle());
        // Posted, not sent: the step does not wait for the box to handle it.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return true;
    });
    // PreParseSkin and Open are called directly here, and && leaves Open out if the first refuses
    // the file.
    EXPECT_FALSE(mWindow.PreParseSkin(path.GetText()) && mWindow.Open(path.GetText(), mHost.GetWidget()));
    // The count starts at -1, so this fails as well if the box was never found.
    EXPECT_EQ(windowsDuringReport, 0);
    EXPECT_FALSE(mWindow.IsCreated());
    EXPECT_TRUE(Load(kPlainSkin)) << GetReport();
}

TEST_F(SkinWindow, ASkinNestedFarTooDeeplyIsRefusedAtOnce)
{
    std::string skin = "<SKIN>";
    // Writes 200000 opening tags and then 200000 closing ones. The document is well formed, and
    // its depth is the only thing wrong with it.
    for (const char* piece : {"<ROW>", "</ROW>"}) {
        for (int i = 0; i < 200000; ++i)
            skin += piece;
    }
    // The clock starts once the big string is built, so the two seconds cover the load alone.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Load(skin + "</SKIN>"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_NE(GetReport().find("Invalid file: elements are nested too deeply. The rest is ignored."), std::string::npos)
        << GetReport();
}

TEST_F(SkinWindow, AMisspelledTemplateArgumentIsInformation)
{
    // A stored skin that passes an argument for nothing opens without a box, as it always did; the argument is named
    // where information is shown.
    const std::string skin =
        "width='40' height='20'><TEMPLATE id='K' param=''><TEXT value='$param$'/></TEMPLATE><K parm='x'/></SKIN>";
    // The text begins after '<SKIN ', so that the same skin can be loaded once plain and once with
    // show_info in front.
    EXPECT_TRUE(Load("<SKIN " + skin)) << GetReport();
    EXPECT_TRUE(mReports.empty()) << GetReport();
    EXPECT_TRUE(Load("<SKIN show_info='true' " + skin));
    // Here a report does not mean a failure: the load succeeds and the box has the title for
    // information. The line names the misspelled 'parm' and lists what the template does take.
    ASSERT_EQ(mReports.size(), 1u);
    EXPECT_EQ(mReports[0].title, "Skin Parsing Info");
    EXPECT_NE(mReports[0].text.find("\n- 'K': the template has no parameter 'parm' (it has param)\n"),
              std::string::npos)
        << mReports[0].text;
}

TEST_F(SkinWindow, AnArgumentLeftOutIsNamedWhereTheIdItMakesClashesAndOnlyThere)
{
    // A model parameter and a widget of one name, from an argument left out: a stored skin that opened silently.
    const std::string band = "<TEMPLATE id='BAND' name=''><MODEL><PARAM id='gain$name$' max='1'/></MODEL>"
                             "<PARAM_TEXT id='gain$name$' param_id='gain$name$'/></TEMPLATE>";
    // The bare BAND makes the id 'gain' for both the parameter and its text, and the other band
    // makes 'gain2'. A model object and a widget may share an id, so nothing clashes.
    EXPECT_TRUE(Load("<SKIN width='40' height='20'>" + band + "<BAND/><BAND name='2'/></SKIN>")) << GetReport();
    EXPECT_TRUE(mReports.empty()) << GetReport();

    // Two bare bands make 'gain' twice over, and that is a clash; name='1' gives 'gain1' and stays
    // out of it.
    EXPECT_FALSE(Load("<SKIN>" + band + "<BAND name='1'/><BAND/><BAND/></SKIN>"));
    ASSERT_FALSE(mReports.empty());
    const std::string& text = mReports.back().text;
    const std::string cause = "- warning: 'BAND': the parameter 'name' is left out and takes its default '', which "
                              "makes the id 'gain' again\n";
    const std::string clash = "- error: 'gain' : this object identifier already exists, use another identifier.";
    // The clash has to be the first line below the heading, ahead of its cause.
    EXPECT_NE(text.find("There were errors while parsing the skin:\n" + clash), std::string::npos) << text;
    EXPECT_NE(text.find("\n" + cause), std::string::npos) << text;
    // Searches again from just past the first hit: the cause is told once, though the second bare
    // band repeats the id for its parameter and for its text.
    EXPECT_EQ(text.find(cause, text.find(cause) + 1), std::string::npos) << text;
}

TEST_F(SkinWindow, APersistentParameterSurvivesUnloadingLoadingAndTheStoredForm)
{
    constexpr const char* kSkin = "<SKIN width='10' height='10'><MODEL><PARAM id='p' max='10' persistent='true'/>"
                                  "</MODEL></SKIN>";
    ASSERT_TRUE(Load(kSkin));
    FindParam("p")->SetValue(7);
    // Unloading is what puts the value 7 aside in the window; the next load of a skin with the
    // same id picks it up.
    Unload();
    ASSERT_TRUE(Load(kSkin));
    EXPECT_FLOAT_EQ(FindParam("p")->GetValue(), 7);

    Serialization::CMemDataObject stored;
    FindParam("p")->SetValue(3);
    ASSERT_TRUE(mWindow.Serialize(stored));
    FindParam("p")->SetValue(9);
    // DeSerialize reaches the skin that is loaded: the 9 set after storing gives way to the stored
    // 3 without a reload.
    ASSERT_TRUE(mWindow.DeSerialize(stored));
    EXPECT_FLOAT_EQ(FindParam("p")->GetValue(), 3);

    // A failed build keeps the state of the last good one.
    Unload();
    // Refused before there is a p to save. The state put aside by the unload above must not be
    // replaced by that of a skin that was never finished.
    EXPECT_FALSE(Load("<SKIN><TABLE_ROW/></SKIN>"));
    ASSERT_TRUE(Load(kSkin));
    EXPECT_FLOAT_EQ(FindParam("p")->GetValue(), 3);
}

TEST_F(SkinWindow, StoredDataWithoutItsStateEmptiesTheSavedState)
{
    constexpr const char* kSkin = "<SKIN width='10' height='10'><MODEL><PARAM id='p' max='10' default='1'"
                                  " persistent='true'/></MODEL></SKIN>";
    ASSERT_TRUE(Load(kSkin));
    FindParam("p")->SetValue(7);
    Unload();
    Serialization::CMemDataObject stored;
    // The data holds a version and nothing else. Missing state counts as empty state, so the 7
    // kept from the unload is dropped and the reload starts from the default, 1.
    stored.WriteInt("version", 2);
    ASSERT_TRUE(mWindow.DeSerialize(stored));
    EXPECT_TRUE(mWindow.GetSavedState().params.empty());
    ASSERT_TRUE(Load(kSkin));
    EXPECT_FLOAT_EQ(FindParam("p")->GetValue(), 1);
}

TEST_F(SkinWindow, OlderStoredDataKeepsTheStateAtItsOwnLevel)
{
    constexpr const char* kSkin = "<SKIN width='10' height='10'><MODEL><PARAM id='p' max='10' persistent='true'/>"
                                  "</MODEL></SKIN>";
    ASSERT_TRUE(Load(kSkin));
    FindParam("p")->SetValue(6);
    Unload();
    ASSERT_FALSE(mWindow.GetSavedState().params.empty());
    // The lists at the window's own level, under the window's older version.
    Serialization::CMemDataObject stored;
    // The state writes its lists straight into stored, with no level of its own between, and
    // version 1 tells the window to look for them there.
    ASSERT_TRUE(mWindow.GetSavedState().Serialize(stored));
    stored.WriteInt("version", 1);
    ASSERT_TRUE(Load(kSkin));
    // Puts a different value in the saved state, so that the 6 at the end can come only from the
    // stored data.
    FindParam("p")->SetValue(2);
    Unload();
    ASSERT_TRUE(mWindow.DeSerialize(stored));
    ASSERT_TRUE(Load(kSkin));
    EXPECT_FLOAT_EQ(FindParam("p")->GetValue(), 6);
}

TEST_F(SkinWindow, AGestureThatChangedThePluginRecordsOneUndoStep)
{
    // A history that does nothing but count SaveState. The event provider is mutable because the
    // const getters hand out a plain reference to it.
    struct SHistory final : Serialization::IHistoryManager {
        bool CanRedo() const override { return false; }
        bool CanUndo() const override { return false; }
        void Redo() override {}
        void Undo() override {}
        void SaveState() override { ++saved; }
        void RestoreState() override {}
        void Clear() override {}
        Core::IEventProvider& GetRedoStateEventProvider() const override { return events; }
        Core::IEventProvider& GetUndoStateEventProvider() const override { return events; }
        int saved = 0;
        mutable Core::CEventProvider events;
    } history;
    mWindow.SetHistoryManager(&history);
    ASSERT_TRUE(Load(kPlainSkin));
    Core::CCapture gesture;
    // From here the window follows this capture's begin and end as a gesture; it is removed again
    // before the local object goes out of scope.
    mWindow.GetSkinData().AddCapture(gesture);

    gesture.BeginCapture();
    gesture.EndCapture();
    // A gesture during which nothing was marked as pending saves no step.
    EXPECT_EQ(history.saved, 0);
    gesture.BeginCapture();
    // Stands for the plugin reporting a change in mid-gesture. The step is saved by the end of the
    // gesture, and once.
    mWindow.GetUndoPendingListener().Execute();
    gesture.EndCapture();
    EXPECT_EQ(history.saved, 1);
    // A change outside a gesture is not this window's to record.
    mWindow.GetUndoPendingListener().Execute();
    // The change made between gestures must not linger and be charged to the next one, so the
    // count stays at 1.
    gesture.BeginCapture();
    gesture.EndCapture();
    EXPECT_EQ(history.saved, 1);
    mWindow.GetSkinData().RemoveCapture(gesture);
}

TEST_F(SkinWindow, AChangeOfAPersistentObjectReachesTheOwnerOnTheGUIThread)
{
    ASSERT_TRUE(Load("<SKIN width='10' height='10'><MODEL><PARAM id='p' max='10' persistent='true'/></MODEL></SKIN>"));
    int changes = 0;
    const Core::CConnection onChanged = mWindow.GetModelChangedEventProvider().Connect([&] { ++changes; });
    FindParam("p")->SetValue(4);
    // Setting the value tells the owner nothing yet: the news arrives through the message loop, so
    // it takes pumping to see it.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(::Vireo::Testing::PumpUntil([&] { return changes == 1; }));
    Unload();
    // Fires the listener by hand with no skin loaded. Even after pumping the owner hears nothing,
    // and the count stays at 1.
    mWindow.GetModelChangeListener().Execute();
    ::Vireo::Testing::PumpMessages();
    EXPECT_EQ(changes, 1);
}

TEST_F(SkinWindow, RefreshPriorityMovesTheModelTimersToAThreadOfTheirOwn)
{
    ASSERT_TRUE(Load("<SKIN width='10' height='10' refresh_priority='high'/>"));
    // The priority is read anew by each load: 'high' gives 2, and 'low' gives 0 even though the
    // window held 2 before.
    EXPECT_EQ(mWindow.GetRefreshPriority(), 2);
    Unload();
    ASSERT_TRUE(Load("<SKIN width='10' height='10' refresh_priority='low'/>"));
    EXPECT_EQ(mWindow.GetRefreshPriority(), 0);
}

TEST_F(SkinWindow, TheContextCommandRunsOnARightClickAndMayDestroyTheWindow)
{
    ASSERT_TRUE(Load("<SKIN width='100' height='100' light_mode='false'/>"));
    int runs = 0;
    // The command destroys the window while that window is still handling the click that ran it,
    // so the code after the call must not rely on the window being there.
    Core::CCommand command([&] {
        ++runs;
        mWindow.Destroy();
    });
    mWindow.SetContextCommand(&command);
    ::Vireo::Testing::CMouse(mWindow).Click({10, 10}, GUI::EMouseButton::kRight);
    ::Vireo::Testing::PumpMessages();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(mWindow.IsCreated());
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing

namespace Vireo::SkinEngine::Testing {
namespace {

TEST_F(SkinWindow, EachHostGetsBackItsOwnOpacityAfterTheSkinMovesOn)
{
    // Gives a window the layered style and an alpha, the state that a host may have had before a
    // skin came.
    const auto makeLayered = [](HWND iWindow, BYTE iAlpha) {
        SetWindowLongPtrA(iWindow, GWL_EXSTYLE, GetWindowLongPtrA(iWindow, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredWindowAttributes(iWindow, 0, iAlpha, LWA_ALPHA);
    };
    const auto alphaOf = [](HWND iWindow) {
        // For a window that is not layered the call fails and leaves alpha as it was, so the
        // answer is then 0.
        BYTE alpha = 0;
        GetLayeredWindowAttributes(iWindow, nullptr, &alpha, nullptr);
        return alpha;
    };
    makeLayered(mHost.GetHandle(), 200);
    ASSERT_TRUE(Load("<SKIN width='40' height='40' window.opacity='0.2'/>"));
    // The skin's 0.2 has replaced the host's alpha, so the 200 seen later is a restored value and
    // not one left untouched.
    EXPECT_NE(alphaOf(mHost.GetHandle()), 200);

    ::Vireo::Testing::CHostWindow other;
    // Moves the loaded skin to a second host, which the test has not made layered. Setting the
    // opacity then applies to the new host, and the first one has its 200 back while the skin is
    // still loaded.
    mWindow.SetParentWidget(other.GetWidget());
    mWindow.SetOpacity(0.5f);
    EXPECT_TRUE(GetWindowLongPtrA(mHost.GetHandle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(alphaOf(mHost.GetHandle()), 200);
    EXPECT_TRUE(GetWindowLongPtrA(other.GetHandle(), GWL_EXSTYLE) & WS_EX_LAYERED);

    Unload();
    // Each host returns to its own state: the second loses the layered style it got from the skin,
    // and the unload does not touch the first again.
    EXPECT_FALSE(GetWindowLongPtrA(other.GetHandle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(alphaOf(mHost.GetHandle()), 200);
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
