#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/BitmapFiles.h"
#include "Vireo/DataModel/GUIWidgets/Plots/SurfaceColorMap.h"
#include "Vireo/DataModel/Objects/CaptureParam.h"
#include "Vireo/GUI/Light/BasicLightWidgets.h"
#include "Vireo/GUI/OpenGL/GUI3DObjectViewer.h"
#include "Vireo/SkinEngine/UI/SkinUICollectionItemFactory.h"

#include <chrono>
#include <new>
#include <stdexcept>

// Skins are downloads: whatever one asks for, the editor shows a skin or a message within moments.
namespace Vireo::SkinEngine::Testing {
namespace {

using SkinLimits = CSkinFixture;
using Clock = std::chrono::steady_clock;

/// Collections inside each other, each of the same count, around one parameter per innermost item.
std::string NestedCollections(int iLevels, int iCount)
{
    std::string skin = "<SKIN width='100' height='100'>";
    for (int level = 0; level < iLevels; ++level) {
        const std::string id = level == 0 ? "c" : "$i" + std::to_string(level - 1) + "$.c";
        skin += "<COLLECTION id='" + id + "' item_name='i" + std::to_string(level) + "' count='" +
                std::to_string(iCount) + "' max_count='" + std::to_string(iCount) + "'>";
    }
    skin += "<PARAM id='$i" + std::to_string(iLevels - 1) + "$.p'/>";
    for (int level = 0; level < iLevels; ++level)
        skin += "</COLLECTION>";
    return skin + "</SKIN>";
}

/// A layer of copies of one element, beside a parameter p.
std::string Repeated(int iCount, const std::string& iElement)
{
    return "<SKIN width='100' height='100'><MODEL><PARAM id='p'/></MODEL><LAYER_STACK><REPEAT count='" +
           std::to_string(iCount) + "'>" + iElement + "</REPEAT></LAYER_STACK></SKIN>";
}

bool HasLine(const std::string& iReport, const std::string& iLine)
{
    return iReport.find(iLine) != std::string::npos;
}

/// The texts of the boxes that refuse something: a skin this costly may also tell, once, that it paints slowly.
std::vector<std::string> RefusalBoxes(const ::Vireo::Testing::CMessageBoxAnswerer& iAnswerer)
{
    std::vector<std::string> refusals;
    for (const auto& box : iAnswerer.GetBoxes()) {
        if (HasLine(box.text, "error: "))
            refusals.push_back(box.text);
    }
    return refusals;
}

CSkinCollection& FindCollection(CGUISkinWindow& ioWindow, const char* iId)
{
    return dynamic_cast<CSkinCollection&>(*ioWindow.GetModel().GetObjects().FindObject(iId)->Find<ICollection>());
}

CSkinUICollectionItem* ItemOf(const ICollection& iCollection, int iIndex)
{
    const auto& collection = dynamic_cast<const CSkinCollectionBase&>(iCollection);
    return dynamic_cast<CSkinUICollectionItem*>(collection.GetItemFactory()->GetItem(iIndex));
}

/// Grows the collection, which holds nothing yet, to one item once the skin shows, and gives that item.
CSkinUICollectionItem& AddFirstItem(ICollection& ioCollection)
{
    ioCollection.SetCount(1);
    CSkinUICollectionItem* const item = ItemOf(ioCollection, 0);
    if (!item)
        throw std::runtime_error("the collection built no item");
    return *item;
}

/// The widgets that item iIndex of the collection took from the budget; -1 for an empty slot.
std::int64_t WidgetsOfItem(const ICollection& iCollection, int iIndex)
{
    CSkinUICollectionItem* const item = ItemOf(iCollection, iIndex);
    return item ? item->GetHandler().GetBudget().GetCharged(ESkinCost::kWidgets) : -1;
}

TEST_F(SkinLimits, CollectionsThatAskForMoreItemsThanTheSkinMayBuildAreRefusedAtOnce)
{
    // An item takes some 30 KB and 0.2 ms before its content: the skin's work runs out before its memory, and both
    // before its count of items.
    const std::string refusal = "the skin asks for more than 1500 ms of work to build, show and close in all.";
    struct SCase {
        int levels;
        int count;
        bool loads;
    };
    // Twelve levels of 10000 make a file of a kilobyte that asks for 10^48 items.
    const SCase cases[] = {{12, 10000, false}, {3, 30, false}, {3, 18, true}, {2, 44, true}};
    for (const auto [levels, count, loads] : cases) {
        const std::string skin = NestedCollections(levels, count);
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(Load(skin), loads) << GetReport();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3)) << levels;
        if (loads) {
            EXPECT_TRUE(mReports.empty()) << GetReport();
        } else {
            ASSERT_EQ(mReports.size(), 1u) << GetReport();
            EXPECT_TRUE(HasLine(mReports[0].text, refusal)) << mReports[0].text;
        }
        Unload();
    }
    // The next skin has a budget of its own.
    EXPECT_TRUE(Load(NestedCollections(1, 2000))) << GetReport();
}

TEST_F(SkinLimits, ItemsAddedOnceTheSkinShowsStopAtTheBudgetAndRemovedOnesGiveItBack)
{
    ASSERT_TRUE(Load("<SKIN width='100' height='100'><COLLECTION id='a' count='1500' max_count='3000'>"
                     "<TEXT id='$item_id$.text' value='x'/></COLLECTION>"
                     "<COLLECTION id='b' count='0' max_count='3000'><TEXT value='y'/></COLLECTION></SKIN>"))
        << GetReport();
    ICollection& a = *mWindow.GetModel().GetObjects().FindObject("a")->Find<ICollection>();
    ICollection& b = *mWindow.GetModel().GetObjects().FindObject("b")->Find<ICollection>();
    EXPECT_EQ(WidgetsOfItem(a, 1499), 1);
    {
        const ::Vireo::Testing::CMessageBoxAnswerer answerer;
        b.SetCount(1000);
        ::Vireo::Testing::PumpMessages();
        ASSERT_EQ(answerer.GetBoxes().size(), 1u);
        EXPECT_TRUE(HasLine(answerer.GetBoxes()[0].text, "more than 2000 widgets")) << answerer.GetBoxes()[0].text;
    }
    EXPECT_EQ(WidgetsOfItem(b, 499), 1);
    EXPECT_EQ(WidgetsOfItem(b, 500), 0);

    // Items that go give their widgets and ids back: built again, they take them anew without a word.
    a.SetCount(1000);
    b.SetCount(0);
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    b.SetCount(1000);
    a.SetCount(1000 - 1);
    a.SetCount(1000);
    EXPECT_TRUE(answerer.GetBoxes().empty()) << answerer.GetBoxes()[0].text;
    EXPECT_EQ(WidgetsOfItem(b, 999), 1);
    EXPECT_EQ(WidgetsOfItem(a, 999), 1);
}

TEST_F(SkinLimits, EachGrowthOfACollectionBeyondTheBudgetSaysSoOnce)
{
    // Each item takes a buffered text of 2048 x 2048, 16 MB: some fifteen fit beside the window.
    ASSERT_TRUE(Load("<SKIN width='100' height='100'><LAYER_STACK>"
                     "<COLLECTION id='a' count='0' max_count='100'>"
                     "<TEXT value='a' buffered='true' width='2048' height='2048'/></COLLECTION>"
                     "<COLLECTION id='b' count='0' max_count='100'>"
                     "<TEXT value='b' buffered='true' width='2048' height='2048'/></COLLECTION>"
                     "</LAYER_STACK></SKIN>"))
        << GetReport();
    ICollection& a = *mWindow.GetModel().GetObjects().FindObject("a")->Find<ICollection>();
    ICollection& b = *mWindow.GetModel().GetObjects().FindObject("b")->Find<ICollection>();
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    // Five growths beyond the budget, of either collection, more than the reports that items with errors may show.
    for (ICollection* collection : {&a, &b, &a, &b, &b}) {
        const std::size_t before = RefusalBoxes(answerer).size();
        collection->SetCount(collection->GetCount() + 40);
        ::Vireo::Testing::PumpMessages();
        const std::vector<std::string> refusals = RefusalBoxes(answerer);
        ASSERT_EQ(refusals.size(), before + 1) << collection->GetCount();
        EXPECT_TRUE(HasLine(refusals.back(), "error: TEXT: the skin asks for more than 256 MB of memory in all."))
            << refusals.back();
        // An item that does not fit is taken away again: what shows stays within the budget.
        int built = 0;
        for (const ICollection* each : {&a, &b}) {
            for (int index = 0; index < each->GetCount(); ++index)
                built += ItemOf(*each, index) != nullptr;
        }
        EXPECT_LE(built, 16);
        EXPECT_GE(built, 14);
    }
    // A growth that fits says nothing.
    a.SetCount(0);
    b.SetCount(0);
    const std::size_t before = RefusalBoxes(answerer).size();
    b.SetCount(10);
    ::Vireo::Testing::PumpMessages();
    EXPECT_EQ(RefusalBoxes(answerer).size(), before) << RefusalBoxes(answerer).back();
}

/// The bitmap widgets of the skin that show.
int CountShownImages(const CGUISkinData& iSkin)
{
    int count = 0;
    for (GUI::ILightWidget* widget : iSkin.GetLightWidgets())
        count += dynamic_cast<GUI::LightWidgets::CBitmapLightWidget*>(widget) && widget->IsVisible();
    return count;
}

/// Stretched pictures of a few pixels (dot.bmp) inside cells of 1448 x 1448 whose margins leave them 20 x 20, until
/// the parameters m0, m1 and so on of the skin's model open them up to some 0.4 s of stretching each: three fit the
/// budget beside the rest of the skin, a fourth does not.
std::string OpeningCells(int iCells)
{
    std::string model = "<MODEL>";
    std::string layer = "<LAYER_STACK>";
    for (int cell = 0; cell < iCells; ++cell) {
        const std::string id = std::to_string(cell);
        model += "<PARAM id='m" + id + "' max='724' default='714'/><PARAM_LINK from='m" + id + "' to='c" + id +
                 ".h_margin'/><PARAM_LINK from='m" + id + "' to='c" + id + ".v_margin'/>";
        layer += "<COLUMN id='c" + id +
                 "' width='1448' height='1448' h_margin='714' v_margin='714' max_h_margin='724' "
                 "max_v_margin='724'><IMAGE image='dot.bmp' stretch='true' width='100%' height='100%'/></COLUMN>";
    }
    return "<SKIN width='300' height='200'>" + model + "</MODEL>" + layer + "</LAYER_STACK></SKIN>";
}

TEST_F(SkinLimits, ALayoutThatGrowsOnceTheSkinShowsIsChargedAsItGrowsAndWhatDoesNotFitIsHiddenWithAMessage)
{
    mFolder.Write("dot.bmp", ::Vireo::Testing::MakeBitmapFile({2, 2}, Graphics::CColor{10, 20, 30}));
    ASSERT_TRUE(Load(OpeningCells(5))) << GetReport();
    EXPECT_TRUE(mReports.empty()) << GetReport();
    EXPECT_EQ(CountShownImages(mWindow.GetSkinData()), 5);
    // The box of a refusal waits for the end of the layout that refused it.
    const auto open = [this](int iCell, float iMargin) {
        IParam* const margin = FindParam(("m" + std::to_string(iCell)).c_str());
        ASSERT_NE(margin, nullptr);
        margin->SetValue(iMargin);
        ::Vireo::Testing::PumpMessages();
    };
    const std::string refusal =
        "error: IMAGE: the skin asks for more than 1500 ms of work to build, show and close in all.";
    {
        const ::Vireo::Testing::CMessageBoxAnswerer answerer;
        for (int cell = 0; cell < 3; ++cell)
            open(cell, 0);
        EXPECT_TRUE(answerer.GetBoxes().empty()) << answerer.GetBoxes()[0].text;
        EXPECT_EQ(CountShownImages(mWindow.GetSkinData()), 5);
        // Each growth that does not fit says so once its layout is done, and its picture is hidden at once, before it
        // could be stretched.
        FindParam("m3")->SetValue(0);
        EXPECT_TRUE(answerer.GetBoxes().empty());
        EXPECT_EQ(CountShownImages(mWindow.GetSkinData()), 4);
        ::Vireo::Testing::PumpMessages();
        ASSERT_EQ(answerer.GetBoxes().size(), 1u);
        EXPECT_TRUE(HasLine(answerer.GetBoxes()[0].text, refusal)) << answerer.GetBoxes()[0].text;
        EXPECT_EQ(CountShownImages(mWindow.GetSkinData()), 4);
        open(4, 0);
        ASSERT_EQ(answerer.GetBoxes().size(), 2u);
        EXPECT_TRUE(HasLine(answerer.GetBoxes()[1].text, refusal)) << answerer.GetBoxes()[1].text;
        EXPECT_EQ(CountShownImages(mWindow.GetSkinData()), 3);
    }
    // Once one shrinks back, what it gave back lets a hidden one show again, without a word.
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    open(0, 714);
    EXPECT_TRUE(answerer.GetBoxes().empty()) << answerer.GetBoxes()[0].text;
    EXPECT_EQ(CountShownImages(mWindow.GetSkinData()), 4);
}

TEST_F(SkinLimits, ABurstOfGrowthsBeyondTheBudgetShowsOneBoxAndWhatItTookComesBackExactly)
{
    mFolder.Write("dot.bmp", ::Vireo::Testing::MakeBitmapFile({2, 2}, Graphics::CColor{10, 20, 30}));
    ASSERT_TRUE(Load(OpeningCells(12))) << GetReport();
    const std::shared_ptr<const CSkinBudget> budget = mWindow.GetSkinBudget();
    ASSERT_NE(budget, nullptr);
    const std::int64_t closed = budget->GetCharged(ESkinCost::kBytes);
    const std::int64_t work = budget->GetCharged(ESkinCost::kWork);
    const auto setAll = [this](float iMargin) {
        for (int cell = 0; cell < 12; ++cell)
            FindParam(("m" + std::to_string(cell)).c_str())->SetValue(iMargin);
    };
    for (int round = 0; round < 3; ++round) {
        const ::Vireo::Testing::CMessageBoxAnswerer answerer;
        // Nine refusals before the loop runs again, as from a timer: one box, which says it once.
        setAll(0);
        EXPECT_EQ(CountShownImages(mWindow.GetSkinData()), 3);
        ::Vireo::Testing::PumpMessages();
        ASSERT_EQ(RefusalBoxes(answerer).size(), 1u) << round;
        const std::string text = RefusalBoxes(answerer)[0];
        const std::string refusal =
            "error: IMAGE: the skin asks for more than 1500 ms of work to build, show and close in all.";
        EXPECT_NE(text.find(refusal), std::string::npos) << text;
        EXPECT_EQ(text.find(refusal), text.rfind(refusal)) << text;
        // Closed again, every cell shows, and the skin is charged what it was, however often this goes round.
        setAll(714);
        ::Vireo::Testing::PumpMessages();
        EXPECT_EQ(RefusalBoxes(answerer).size(), 1u) << round;
        EXPECT_EQ(CountShownImages(mWindow.GetSkinData()), 12);
        EXPECT_EQ(budget->GetCharged(ESkinCost::kBytes), closed) << round;
        EXPECT_EQ(budget->GetCharged(ESkinCost::kWork), work) << round;
    }
}

TEST_F(SkinLimits, AColourMapIsChargedForThePositionsItsAxesAskForOnceTheSkinShows)
{
    ASSERT_TRUE(Load("<SKIN width='400' height='200'><MODEL><FORMULA_SURFACE id='f' formula='x*y'/></MODEL>"
                     "<SURFACE_COLORMAP_2DPLOT surface_id='f' width='300' height='100' x_positions_count='64' "
                     "y_positions_count='64'/></SKIN>"))
        << GetReport();
    DataModel::GUIWidgets::CGUISurfaceColorMap* map = nullptr;
    for (GUI::ILightWidget* widget : mWindow.GetSkinData().GetLightWidgets())
        map = map ? map : dynamic_cast<DataModel::GUIWidgets::CGUISurfaceColorMap*>(widget);
    ASSERT_NE(map, nullptr);
    const std::shared_ptr<const CSkinBudget> budget = mWindow.GetSkinBudget();
    const std::int64_t pixels = budget->GetCharged(ESkinCost::kPaintPixels);
    const std::int64_t bytes = budget->GetCharged(ESkinCost::kBytes);
    const auto ask = [map](int iPositions) {
        map->GetControl().GetXAxisConfig().SetPositionsCount(iPositions);
        map->GetControl().GetYAxisConfig().SetPositionsCount(iPositions);
        ::Vireo::Testing::PumpMessages();
    };
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    // Three operations for each position computed, as a link or a zoom asks for them.
    ask(1000);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kPaintPixels), pixels + (1000 * 1000 - 64 * 64) * 3);
    EXPECT_TRUE(map->IsVisible());
    EXPECT_TRUE(answerer.GetBoxes().empty());
    // 4096 x 4096 positions are far more than a paint may compute: the map hides, with a message.
    ask(4096);
    EXPECT_FALSE(map->IsVisible());
    ASSERT_EQ(answerer.GetBoxes().size(), 1u);
    EXPECT_TRUE(HasLine(answerer.GetBoxes()[0].text, "SURFACE_COLORMAP_2DPLOT: the skin asks for more than 8388608 "
                                                     "pixels of plots, rulers and scales to paint in all."))
        << answerer.GetBoxes()[0].text;
    ask(64);
    EXPECT_TRUE(map->IsVisible());
    EXPECT_EQ(budget->GetCharged(ESkinCost::kPaintPixels), pixels);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kBytes), bytes);
}

TEST_F(SkinLimits, ASkinThatAsksForMoreWidgetsThanItMayBuildIsRefused)
{
    const std::string refusal = "error: The skin asks for more than 2000 widgets: the rest are not built.";
    struct SCase {
        std::string skin;
        bool loads;
    };
    const SCase cases[] = {
        {Repeated(2000, "<TEXT value='x'/>"), true},
        {Repeated(2001, "<TEXT value='x'/>"), false},
        {Repeated(3000, "<IMAGE_GROUP_BOX><PARAM_TOOLTIP param_id='p'/></IMAGE_GROUP_BOX>"), false},
        // The items of a collection count with the skin's own widgets.
        {"<SKIN width='100' height='100'><TEXT value='x'/><COLLECTION id='c' count='40'><REPEAT count='50'>"
         "<IMAGE/></REPEAT></COLLECTION></SKIN>",
         false},
    };
    for (const auto& [skin, loads] : cases) {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(Load(skin), loads) << skin.substr(0, 200);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3)) << skin.substr(0, 200);
        if (!loads) {
            ASSERT_EQ(mReports.size(), 1u) << GetReport();
            EXPECT_TRUE(HasLine(mReports[0].text, refusal)) << mReports[0].text;
        }
        Unload();
    }
}

/// The header of a Windows bitmap file, and as many bytes of pixels as asked: enough to tell its size.
std::string BitmapFile(int iWidth, int iHeight, int iBitsPerPixel, std::size_t iPixelBytes = 0)
{
    std::string file(54 + (iBitsPerPixel == 1 ? 8 : 0), '\0');
    const auto put = [&file](std::size_t iOffset, std::uint32_t iValue, int iLength) {
        for (int i = 0; i < iLength; ++i)
            file[iOffset + i] = static_cast<char>(iValue >> 8 * i);
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, static_cast<std::uint32_t>(file.size() + iPixelBytes), 4);
    put(10, static_cast<std::uint32_t>(file.size()), 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(iWidth), 4);
    put(22, static_cast<std::uint32_t>(iHeight), 4);
    put(26, 1, 2);
    put(28, static_cast<std::uint32_t>(iBitsPerPixel), 2);
    if (iBitsPerPixel == 1)
        put(58, 0xFFFFFF, 4);
    return file + std::string(iPixelBytes, '\0');
}

std::string Skin(const std::string& iContent, const char* iSize = "width='400' height='300'")
{
    return "<SKIN " + std::string(iSize) + "><MODEL><PARAM id='p'/></MODEL>" + iContent + "</SKIN>";
}

// Each of these stays within every count and every size that a skin may give, and asks for more than a host has.
TEST_F(SkinLimits, SkinsThatAskForTooMuchTogetherAreRefusedWithinMomentsByTheBoundTheyPass)
{
    mFolder.Write("huge.bmp", BitmapFile(8192, 8192, 24));
    mFolder.Write("dot.bmp", BitmapFile(2, 2, 24, 16));
    for (int state = 0; state < 5; ++state)
        mFolder.Write("state" + std::to_string(state) + ".bmp", BitmapFile(4096, 4096, 1));
    const auto repeat = [](int iCount, const std::string& iBody) {
        return "<REPEAT count='" + std::to_string(iCount) + "'>" + iBody + "</REPEAT>";
    };
    const std::string objects = "the skin's model asks for more than 10000 objects in all.";
    const std::string memory = "the skin asks for more than 256 MB of memory in all.";
    const std::pair<std::string, std::string> cases[] = {
        {Skin("<IMAGE image='huge.bmp' width='280' height='40'/>"),
         "is a picture of 8192 x 8192 pixels, which takes 256 MB once decoded, more than the 64 MB that one picture "
         "may take."},
        {Skin("<IMAGE_PARAM_BUTTON param_id='p' image='state0.bmp' image_disabled='state1.bmp' "
              "image_hover='state2.bmp' image_focus='state3.bmp' image_pushed='state4.bmp'/>"),
         "IMAGE_PARAM_BUTTON: " + memory},
        // The pictures of a collection's items count with the skin's own.
        {Skin("<LAYER_STACK><IMAGE image='state0.bmp'/><IMAGE image='state1.bmp'/><IMAGE image='state2.bmp'/>"
              "<COLLECTION id='c' count='1' max_count='1'><IMAGE image='state3.bmp'/><IMAGE image='state4.bmp'/>"
              "</COLLECTION></LAYER_STACK>"),
         "IMAGE: " + memory},
        // The items of the MODEL's collections are built as widgets' are, and count with the pictures, empty or not.
        {"<SKIN width='400' height='300'><MODEL><COLLECTION id='c' count='5000' max_count='5000'/></MODEL>"
         "<LAYER_STACK><IMAGE image='state0.bmp'/><IMAGE image='state1.bmp'/></LAYER_STACK></SKIN>",
         "COLLECTION: " + memory},
        {Skin("<LAYER_STACK>" + repeat(40, "<TEXT value='x' buffered='true' width='4096' height='4096'/>") +
              "</LAYER_STACK>"),
         "TEXT: " + memory},
        // A stretched picture is kept at its widget's size, however small its file.
        {Skin("<LAYER_STACK>" + repeat(2, "<IMAGE image='dot.bmp' stretch='true' width='8000' height='8000'/>") +
              "</LAYER_STACK>"),
         "IMAGE: " + memory},
        {"<SKIN width='7000' height='7000' background_image='dot.bmp' stretch='true'/>", "SKIN: " + memory},
        {"<SKIN width='5000' height='5000' background_image='dot.bmp' stretch='true'/>", "SKIN: " + memory},
        // The system keeps a surface of the window, and a host may take its picture.
        {"<SKIN width='4000' height='3000'/>", "SKIN: " + memory},
        // The first view loads the system's OpenGL.
        {Skin("<LAYER_STACK><IMAGE image='state0.bmp'/><IMAGE image='state1.bmp'/><IMAGE image='state2.bmp'/>"
              "<VIEW_3D width='300' height='100'/></LAYER_STACK>"),
         "VIEW_3D: " + memory},
        {Skin(repeat(40, "<VIEW_3D width='2048' height='2048'/>")), "VIEW_3D: the skin asks for more than 8 3D views."},
        {Skin("<LAYER_STACK>" + repeat(3, "<VIEW_3D width='2048' height='2048'/>") + "</LAYER_STACK>"),
         "VIEW_3D: " + memory},
        {Skin("<LAYER_STACK>" + repeat(1000, "<VIEW_3D width='300' height='100'/>") + "</LAYER_STACK>"),
         "VIEW_3D: the skin asks for more than 8 3D views."},
        {Skin("<MODEL>" + repeat(100, repeat(1000, "<FORMULA_PARAM id='f$index$' formula='2*p'/>")) + "</MODEL>"),
         "FORMULA_PARAM 'f1': " + objects},
        {Skin("<MODEL>" + repeat(100, repeat(1000, "<PARAM_LINK from='p' to='p'/>")) + "</MODEL>"),
         "PARAM_LINK: " + objects},
        {"<SKIN><VARIABLE id='v' value='" + std::string(900 << 10, 'x') + "'/>" +
             repeat(120, "<TEXT value='$v$' width='100'/>") + "</SKIN>",
         "Invalid file: the expanded document is too large. The rest is ignored."},
    };
    for (const auto& [skin, refusal] : cases) {
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(Load(skin)) << skin.substr(0, 300);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3)) << skin.substr(0, 300);
        ASSERT_EQ(mReports.size(), 1u) << GetReport();
        EXPECT_EQ(mReports[0].title, "Skin Parsing Error");
        EXPECT_TRUE(HasLine(mReports[0].text, "error: " + refusal) || HasLine(mReports[0].text, refusal))
            << mReports[0].text;
        EXPECT_FALSE(mWindow.IsCreated());
        Unload();
    }
}

// Each of these stays within every count, and together they take longer to build, show and close than a skin may.
TEST_F(SkinLimits, SkinsWhoseCountsFitButWhoseWorkTogetherDoesNotAreRefusedBeforeTheirWindowsAreMade)
{
    mFolder.Write("dot.bmp", BitmapFile(2, 2, 24, 16));
    const auto repeat = [](int iCount, const std::string& iBody) {
        return "<REPEAT count='" + std::to_string(iCount) + "'>" + iBody + "</REPEAT>";
    };
    const auto edits = [&repeat](int iCount) {
        return "<ROW>" + repeat(iCount, "<TEXT_EDIT_BOX string_id='s' width='4' height='20'/>") + "</ROW>";
    };
    const std::string work = "the skin asks for more than 1500 ms of work to build, show and close in all.";
    const std::pair<std::string, std::string> cases[] = {
        {"<SKIN width='1200' height='800'><MODEL><STRING id='s'/></MODEL><COLUMN><LAYER_STACK>" +
             repeat(1800, "<TEXT value='t' width='60' height='20'/>") + "</LAYER_STACK>" + edits(190) +
             "</COLUMN></SKIN>",
         "TEXT_EDIT_BOX: " + work},
        {"<SKIN width='1200' height='800'><MODEL><STRING id='s'/></MODEL><COLUMN>" + edits(150) + "<ROW>" +
             repeat(8, "<VIEW_3D width='100' height='50'/>") + "</ROW></COLUMN></SKIN>",
         "VIEW_3D: " + work},
        {"<SKIN width='400' height='300'><MODEL>" + repeat(9000, "<PARAM id='p$index$' exposed='true'/>") +
             "</MODEL><LAYER_STACK><COLLECTION id='c' count='7000' max_count='7000'><CELL width='10' height='10'/>"
             "</COLLECTION></LAYER_STACK></SKIN>",
         "The skin asks for more than 1500 ms of work to build, show and close in all."},
        // Stretching a picture takes work at the size it is laid out at, however small its file.
        {"<SKIN width='400' height='300'><LAYER_STACK><IMAGE image='dot.bmp' stretch='true' width='2800' "
         "height='2800'/></LAYER_STACK></SKIN>",
         "IMAGE: " + work},
        {"<SKIN width='2800' height='2800' background_image='dot.bmp' stretch='true'/>", "SKIN: " + work},
    };
    for (const auto& [skin, refusal] : cases) {
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(Load(skin)) << skin.substr(0, 300);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3)) << skin.substr(0, 300);
        ASSERT_EQ(mReports.size(), 1u) << GetReport();
        EXPECT_TRUE(HasLine(mReports[0].text, refusal)) << mReports[0].text;
        EXPECT_FALSE(mWindow.IsCreated());
        Unload();
    }
}

TEST_F(SkinLimits, AGrowthOnceTheSkinShowsIsChargedItsWorkAndAShrinkGivesItBack)
{
    ASSERT_TRUE(Load("<SKIN width='1200' height='300'><MODEL><STRING id='s'/></MODEL><COLUMN><ROW><REPEAT count='150'>"
                     "<TEXT_EDIT_BOX string_id='s' width='4' height='20'/></REPEAT></ROW><LAYER_STACK>"
                     "<COLLECTION id='c' count='0' max_count='1800'><TEXT value='x' width='20' height='10'/>"
                     "</COLLECTION></LAYER_STACK></COLUMN></SKIN>"))
        << GetReport();
    const std::shared_ptr<const CSkinBudget> budget = mWindow.GetSkinBudget();
    ASSERT_NE(budget, nullptr);
    const std::int64_t shown = budget->GetCharged(ESkinCost::kWork);
    ICollection& c = FindCollection(mWindow, "c");
    {
        // 1500 items stay within the widgets and the items, not within the work beside the edit boxes.
        const ::Vireo::Testing::CMessageBoxAnswerer answerer;
        c.SetCount(1500);
        ::Vireo::Testing::PumpMessages();
        ASSERT_EQ(answerer.GetBoxes().size(), 1u);
        EXPECT_TRUE(
            HasLine(answerer.GetBoxes()[0].text, "asks for more than 1500 ms of work to build, show and close in all."))
            << answerer.GetBoxes()[0].text;
    }
    EXPECT_NE(ItemOf(c, 100), nullptr);
    EXPECT_EQ(ItemOf(c, 1499), nullptr);
    EXPECT_LE(budget->GetCharged(ESkinCost::kWork), CSkinBudget::kMaxWork);
    EXPECT_GT(budget->GetCharged(ESkinCost::kWork), shown);

    c.SetCount(0);
    EXPECT_EQ(budget->GetCharged(ESkinCost::kWork), shown);
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    c.SetCount(100);
    ::Vireo::Testing::PumpMessages();
    EXPECT_TRUE(answerer.GetBoxes().empty()) << answerer.GetBoxes()[0].text;
    EXPECT_NE(ItemOf(c, 99), nullptr);
}

TEST_F(SkinLimits, WhatFitsTheBudgetStillShows)
{
    mFolder.Write("wide.bmp", BitmapFile(4096, 16, 24, std::size_t{4096} * 3 * 16));
    const std::pair<std::string, std::string> cases[] = {
        {Skin("<VIEW_3D width='2048' height='1024'/>", ""), ""},
        {Skin("<LAYER_STACK><REPEAT count='8'><VIEW_3D width='300' height='100'/></REPEAT></LAYER_STACK>"), ""},
        {Skin("<IMAGE image='wide.bmp'/><IMAGE image='wide.bmp'/>"), ""},
        {"<SKIN width='3000' height='3000' background_image='wide.bmp'/>", ""},
        // A font that no window could show is brought back with a warning.
        {Skin("<TEXT value='x' font_size='8000'/><TEXT value='y' font_width='9000'/>"),
         "warning: TEXT: font height 8000 is more than the 512 pixels that a font may take; 512 is used."},
    };
    for (const auto& [skin, warning] : cases) {
        EXPECT_TRUE(Load(skin)) << GetReport();
        if (warning.empty()) {
            EXPECT_TRUE(mReports.empty()) << GetReport();
        } else {
            ASSERT_EQ(mReports.size(), 1u) << GetReport();
            EXPECT_TRUE(HasLine(mReports[0].text, warning)) << mReports[0].text;
            EXPECT_TRUE(HasLine(mReports[0].text, "warning: TEXT: font width 9000 is more than the 512 pixels that a "
                                                  "font may take; 512 is used."))
                << mReports[0].text;
        }
        Unload();
    }
}

GUI::OpenGL::CGUI3DObjectViewer* FindView(const CGUISkinData& iSkin)
{
    for (GUI::IWidget* widget : iSkin.GetWidgets()) {
        if (auto* const view = dynamic_cast<GUI::OpenGL::CGUI3DObjectViewer*>(widget))
            return view;
    }
    return nullptr;
}

TEST_F(SkinLimits, SizesAndPositionsBeyondAScreenAreBroughtBackWithAWarningThatNamesTheElement)
{
    struct SCase {
        const char* skin;
        std::vector<std::string> warnings;
        Core::C2DSize window;
    };
    const auto beyond = [](const std::string& iElement, const std::string& iWhat, bool iView = false) {
        const std::string limit = iView ? "2048" : "16384";
        return "warning: " + iElement + ": " + iWhat + " is more than the " + limit + " pixels that " +
               (iView ? "a 3D view may take; " : "a skin may give; ") + limit + " is used.";
    };
    const SCase cases[] = {
        {"<SKIN><VIEW_3D width='65536' height='100'/></SKIN>", {beyond("VIEW_3D", "width 65536", true)}, {2048, 100}},
        {"<SKIN><VIEW_3D id='v' width='1000' height='2147483647'/></SKIN>",
         {beyond("VIEW_3D 'v'", "height 2147483647", true)},
         {1000, 2048}},
        {"<SKIN width='99999' height='40' background_color='#000000'/>", {beyond("SKIN", "width 99999")}, {16384, 40}},
        {"<SKIN><ROW spacing='1000000' id='r'><TEXT value='a' width='70000' height='10'/>"
         "<TEXT value='b' width='10' height='10' h_position='-70000'/></ROW></SKIN>",
         {beyond("ROW 'r'", "spacing 1000000"), beyond("TEXT", "width 70000"),
          "warning: TEXT: h_position -70000 is more than the 16384 pixels that a skin may give; -16384 is used."},
         {}},
    };
    for (const SCase& test : cases) {
        const bool loaded = Load(test.skin);
        const std::string report = mReports.empty() ? "" : mReports[0].text;
        for (const std::string& warning : test.warnings)
            EXPECT_TRUE(HasLine(report, warning)) << report;
        if (test.window != Core::C2DSize()) {
            EXPECT_TRUE(loaded) << report;
            EXPECT_EQ(mWindow.GetSize(), test.window) << test.skin;
            if (GUI::OpenGL::CGUI3DObjectViewer* const view = FindView(mWindow.GetSkinData())) {
                EXPECT_EQ(view->GetSize(), test.window) << test.skin;
            }
        }
        Unload();
    }
}

// A margin or a spacing that the skin publishes follows its model while the skin shows, within the range it gives.
TEST_F(SkinLimits, ThePublishedMarginsAndSpacingsOfACellStayWithinAScreen)
{
    ASSERT_TRUE(Load("<SKIN><MODEL><PARAM id='m' min='-2000000' max='2000000'/><PARAM_LINK from='r.spacing' to='m'/>"
                     "<PARAM_LINK from='r.v_margin' to='m'/></MODEL><ROW id='r' max_spacing='2000000' "
                     "min_v_margin='-2000000'><TEXT value='a'/><TEXT value='b'/></ROW></SKIN>"));
    ASSERT_EQ(mReports.size(), 1u);
    for (const char* warning : {"warning: ROW 'r': max_spacing 2000000 is more than the 16384 pixels that a skin may "
                                "give; 16384 is used.",
                                "warning: ROW 'r': min_v_margin -2000000 is more than the 16384 pixels that a skin "
                                "may give; -16384 is used."})
        EXPECT_TRUE(HasLine(mReports[0].text, warning)) << mReports[0].text;
    EXPECT_EQ(FindReadOnlyParam("r.spacing")->GetInfo().GetMax(), kMaxPixels);
    EXPECT_EQ(FindReadOnlyParam("r.v_margin")->GetInfo().GetMin(), -kMaxPixels);
}

TEST_F(SkinLimits, AViewThatItsLayoutStretchesIsBroughtBackToItsLimitAndASkinBeyondAScreenIsRefused)
{
    ASSERT_TRUE(Load("<SKIN width='3000' height='1000'><VIEW_3D width='100%' height='100%'/></SKIN>")) << GetReport();
    ASSERT_EQ(mReports.size(), 1u);
    EXPECT_TRUE(HasLine(mReports[0].text, "warning: VIEW_3D: the view is laid out at 3000 x 1000 pixels, more than the "
                                          "2048 x 2048 that a 3D view may take; 2048 x 1000 is used."))
        << mReports[0].text;
    EXPECT_EQ(FindView(mWindow.GetSkinData())->GetSize(), (Core::C2DSize{kMax3DViewPixels, 1000}));
    Unload();

    EXPECT_FALSE(Load("<SKIN><ROW><TEXT width='16000' value='a'/><TEXT width='16000' value='b'/></ROW></SKIN>"));
    ASSERT_EQ(mReports.size(), 1u) << GetReport();
    EXPECT_TRUE(HasLine(mReports[0].text, "error: SKIN: the skin is laid out at 32000 x ")) << mReports[0].text;
    EXPECT_FALSE(mWindow.IsCreated());
}

// A view that a collection adds once the skin shows comes after the skin's own check: however far its cell stretches
// it, it stays at its limit.
TEST_F(SkinLimits, AViewAddedOnceTheSkinShowsIsNotStretchedBeyondItsLimit)
{
    ASSERT_TRUE(Load("<SKIN width='3000' height='1000'><COLLECTION id='c' count='0' max_count='1'>"
                     "<VIEW_3D width='100%' height='100%'/></COLLECTION></SKIN>"))
        << GetReport();
    const GUI::OpenGL::CGUI3DObjectViewer* const view =
        FindView(AddFirstItem(FindCollection(mWindow, "c")).GetSkinData());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSize(), (Core::C2DSize{kMax3DViewPixels, 1000}));
}

// An item's buffered widget that its cell stretches costs what it is laid out at, not what its attributes say.
TEST_F(SkinLimits, AnItemAddedOnceTheSkinShowsChargesItsSurfacesAtTheSizeTheyAreLaidOutAt)
{
    ASSERT_TRUE(Load("<SKIN width='400' height='300'><LAYER_STACK width='100%' height='100%'>"
                     "<COLLECTION id='c' count='0' max_count='1000'><TEXT value='x' buffered='true' width='100%' "
                     "height='100%'/></COLLECTION></LAYER_STACK></SKIN>"))
        << GetReport();
    CSkinCollection& collection = FindCollection(mWindow, "c");
    EXPECT_GE(AddFirstItem(collection).GetHandler().GetBudget().GetCharged(ESkinCost::kBytes),
              std::int64_t{400} * 300 * 4);

    // Some five hundred fit: those beyond go again, with one message, and the skin keeps the others.
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    collection.SetCount(1000);
    ::Vireo::Testing::PumpMessages();
    ASSERT_EQ(answerer.GetBoxes().size(), 1u);
    EXPECT_TRUE(HasLine(answerer.GetBoxes()[0].text, "TEXT: the skin asks for more than 256 MB of memory in all."))
        << answerer.GetBoxes()[0].text;
    EXPECT_NE(ItemOf(collection, 400), nullptr);
    EXPECT_EQ(ItemOf(collection, 999), nullptr);
    EXPECT_LE(mWindow.GetSkinData().GetWidgets().size(), 600u);
}

TEST_F(SkinLimits, TwoWidgetsWithOneIdAreAWarningUnlessTheyPublishOneName)
{
    const std::string taken = "warning: 'a' : this object identifier already exists, use another identifier.";
    const std::pair<std::string, bool> cases[] = {
        {"<SKIN><TEXT id='a' value='x'/><TEXT id='a' value='y'/></SKIN>", true},
        {"<SKIN><ROW id='a'><IMAGE_PARAM_KNOB id='a' param_id='p'/></ROW><MODEL><PARAM id='p'/></MODEL></SKIN>", true},
        {"<SKIN><REPEAT count='2'><TEXT id='a' value='x'/></REPEAT></SKIN>", true},
        // A model object and a widget may share a name: the widget's id only prefixes what it publishes.
        {"<SKIN><MODEL><PARAM id='a'/></MODEL><IMAGE_PARAM_KNOB id='a' param_id='a'/></SKIN>", false},
        {"<SKIN><COLLECTION id='c' count='3'><TEXT id='$item_id$.a' value='x'/></COLLECTION></SKIN>", false},
    };
    for (const auto& [skin, warns] : cases) {
        EXPECT_TRUE(Load(skin)) << GetReport();
        if (warns) {
            ASSERT_EQ(mReports.size(), 1u) << GetReport();
            EXPECT_EQ(mReports[0].title, "Skin Parsing Warning");
            EXPECT_TRUE(HasLine(mReports[0].text, taken)) << mReports[0].text;
        } else {
            EXPECT_TRUE(mReports.empty()) << GetReport();
        }
        Unload();
    }
    // A name that both publish is the model's twice: the model refuses the second, and the skin with it.
    EXPECT_FALSE(Load("<SKIN><MODEL><PARAM id='p'/><PARAM_LINK from='a.mouse_over' to='p'/></MODEL>"
                      "<TEXT id='a' value='x'/><TEXT id='a' value='y'/></SKIN>"));
    ASSERT_EQ(mReports.size(), 1u) << GetReport();
    EXPECT_TRUE(HasLine(mReports[0].text,
                        "error: 'a.mouse_over' : this object identifier already exists, use another identifier."))
        << mReports[0].text;
}

// Each report waits for the user: a collection of broken items shows a few, and the skin's report counts the rest.
TEST_F(SkinLimits, OnlyTheFirstItemsWithErrorsShowTheirReports)
{
    const std::pair<int, const char*> cases[] = {
        {500, "497 more collection items had errors: their reports are not shown."},
        {4, "1 more collection item had errors: its report is not shown."},
    };
    for (const auto& [count, rest] : cases) {
        EXPECT_TRUE(Load("<SKIN width='60' height='60'><COLLECTION id='c' count='" + std::to_string(count) +
                         "'><TABLE_ROW/></COLLECTION></SKIN>"));
        ASSERT_EQ(mReports.size(), 4u) << count;
        for (int item = 0; item < 3; ++item)
            EXPECT_TRUE(HasLine(mReports[item].text, "Cannot TABLE_ROW element outside a TABLE element."));
        EXPECT_EQ(mReports[3].title, "Skin Parsing Warning");
        EXPECT_TRUE(HasLine(mReports[3].text, rest)) << mReports[3].text;
    }
}

/// A parameter that cannot be written: the load puts a persistent parameter that no state names to its default.
class CFailingParam final : public DataModel::Objects::CCaptureParam {
public:
    using CCaptureParam::CCaptureParam;
    void SetValue(float) override { throw std::bad_alloc(); }
};

TEST_F(SkinLimits, AFailedAllocationWhileASkinLoadsRefusesItWithAReport)
{
    const Core::CCharString path =
        mFolder.Write("skin.xml", "<SKIN width='50' height='50'><MODEL><PERSISTENT_OBJECTS object_ids='t'/></MODEL>"
                                  "<IMAGE_PARAM_KNOB param_id='t'/></SKIN>");
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    const ISkinModelExposure* const requested = mWindow.PreParseSkin(path.GetText());
    ASSERT_NE(requested, nullptr);
    mWindow.GetModel().AddParameter(
        "t", std::make_unique<CFailingParam>(DataModel::Objects::MakeParamInfo({.name = "t", .max = 1})),
        requested->ExposeParam("t"));
    EXPECT_FALSE(mWindow.Open(path.GetText(), mHost.GetWidget()));
    ASSERT_EQ(answerer.GetBoxes().size(), 1u);
    EXPECT_EQ(answerer.GetBoxes()[0].title, "Skin Parsing Error");
    EXPECT_TRUE(
        HasLine(answerer.GetBoxes()[0].text, "error: Out of memory: the skin asks for more memory than there is."))
        << answerer.GetBoxes()[0].text;
    EXPECT_FALSE(mWindow.IsCreated());
    EXPECT_FALSE(mWindow.GetModel().GetObjects().FindObject("t"));
    EXPECT_TRUE(Load("<SKIN width='50' height='50'/>")) << GetReport();
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
