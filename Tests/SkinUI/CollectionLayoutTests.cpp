#include "Tests/SkinUI/SkinFixture.h"
#include "Tests/Support/GUI/Modal.h"
#include "Tests/Support/Slowdown.h"
#include "Vireo/SkinEngine/Model/Collection.h"

#include <windows.h>

#include <chrono>
#include <functional>

// The items of a collection come and go together: what stays is laid out once for all of them, not once for each.
namespace Vireo::SkinEngine::Testing {
namespace {

using CollectionLayout = CSkinFixture;
using Clock = std::chrono::steady_clock;

/// Counts the windows of this thread that the system moves while it lives.
class CWindowMoves {
public:
    CWindowMoves() : mHook(SetWindowsHookExA(WH_CALLWNDPROC, &Count, nullptr, GetCurrentThreadId())) { sMoves = 0; }
    ~CWindowMoves() { UnhookWindowsHookEx(mHook); }
    CWindowMoves(CWindowMoves&&) = delete;

    int Get() const { return sMoves; }

private:
    static LRESULT CALLBACK Count(int iCode, WPARAM iWParam, LPARAM iLParam)
    {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(iLParam);
        if (iCode == HC_ACTION && call.message == WM_WINDOWPOSCHANGED &&
            !(reinterpret_cast<const WINDOWPOS*>(call.lParam)->flags & SWP_NOMOVE))
            ++sMoves;
        return CallNextHookEx(nullptr, iCode, iWParam, iLParam);
    }

    static inline int sMoves = 0;
    HHOOK mHook;
};

ICollection& FindCollection(CGUISkinWindow& ioWindow, const char* iId)
{
    return *ioWindow.GetModel().GetObjects().FindObject(iId)->Find<ICollection>();
}

TEST_F(CollectionLayout, ItemsThatGoTogetherMoveTheWindowsThatStayAtMostOnce)
{
    // Were each item that leaves to lay the column out again, every window below it would move: the square of the
    // count, and under Wine each move costs more the more windows there are (38 s for 200 items).
    constexpr int kItems = 150;
    const std::string count = std::to_string(kItems);
    const std::string box = "<TEXT_EDIT_BOX string_id='s' width='60' height='20'/>";
    const std::string model = "<MODEL><STRING id='s' default='text'/></MODEL>";
    struct SCase {
        const char* name;
        std::string skin;
        std::function<void(CGUISkinWindow&)> change;
    };
    const SCase cases[] = {
        {"the skin closes",
         "<SKIN width='400' height='300'>" + model + "<COLUMN><COLLECTION id='c' count='" + count + "'>" + box +
             "</COLLECTION><TEXT_EDIT_BOX string_id='s' width='60' height='20'/></COLUMN></SKIN>",
         [](CGUISkinWindow& ioWindow) { ioWindow.Destroy(); }},
        {"a collection shrinks",
         "<SKIN width='400' height='300'>" + model + "<COLUMN><COLLECTION id='c' count='" + count + "'>" + box +
             "</COLLECTION><TEXT_EDIT_BOX string_id='s' width='60' height='20'/></COLUMN></SKIN>",
         [](CGUISkinWindow& ioWindow) { FindCollection(ioWindow, "c").SetCount(0); }},
        // A FOREACH lets its items go as its source announces its new count, before its own change.
        {"the source of a FOREACH shrinks",
         "<SKIN width='400' height='300'>" + model + "<MODEL><COLLECTION id='c' count='" + count +
             "'/></MODEL><COLUMN><FOREACH collection_id='c'>" + box +
             "</FOREACH><TEXT_EDIT_BOX string_id='s' width='60' height='20'/></COLUMN></SKIN>",
         [](CGUISkinWindow& ioWindow) { FindCollection(ioWindow, "c").SetCount(0); }},
    };
    for (const auto& [name, skin, change] : cases) {
        ASSERT_TRUE(Load(skin)) << name << ": " << GetReport();
        ::Vireo::Testing::PumpMessages();
        const CWindowMoves moves;
        const Clock::time_point start = Clock::now();
        change(mWindow);
        const Clock::duration took = Clock::now() - start;
        // The box below the items moves up once, when the column is laid out.
        EXPECT_LE(moves.Get(), 2) << name;
        EXPECT_LT(took, std::chrono::duration<double>(1.5 * ::Vireo::Testing::kSlowdown)) << name;
        Unload();
    }
}

TEST_F(CollectionLayout, AGrowthBeyondTheBudgetShowsItsBoxOnceTheSkinHasFollowedIt)
{
    // Each item takes a buffered text of 2048 x 2048, 16 MB: some fifteen fit beside the window. A FOREACH follows.
    ASSERT_TRUE(Load("<SKIN width='100' height='100'><COLUMN>"
                     "<COLLECTION id='a' count='0' max_count='100'>"
                     "<TEXT value='a' buffered='true' width='2048' height='2048'/></COLLECTION>"
                     "<FOREACH id='f' collection_id='a'><TEXT value='f' width='10' height='10'/></FOREACH>"
                     "</COLUMN></SKIN>"))
        << GetReport();
    ICollection& grown = FindCollection(mWindow, "a");
    const IConstCollection& follower = *mWindow.GetModel().GetObjects().FindObject("f")->Find<IConstCollection>();
    struct SSeen {
        bool changeDone;
        int followed;
    };
    std::vector<SSeen> boxes;
    bool changeDone = false;
    const ::Vireo::Testing::CBackgroundStep answer([&] {
        if (const HWND box = ::Vireo::Testing::FindTopLevelWindow("Skin Parsing Error")) {
            boxes.push_back({changeDone, follower.GetCount()});
            EndDialog(box, IDOK);
        }
        return false;
    });
    grown.SetCount(40);
    changeDone = true;
    ::Vireo::Testing::PumpMessages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].changeDone);
    EXPECT_EQ(boxes[0].followed, 40);
}

TEST_F(CollectionLayout, ASkinThatClosesBeforeTheBoxOfItsGrowthOpensLeavesTheNextSkinItsBoxes)
{
    // Some fifteen items fit beside the window; the box of a growth opens once the window's messages run again.
    const std::string skin =
        "<SKIN width='100' height='100'><COLUMN><COLLECTION id='a' count='0' max_count='100'>"
        "<TEXT value='a' buffered='true' width='2048' height='2048'/></COLLECTION></COLUMN></SKIN>";
    const ::Vireo::Testing::CMessageBoxAnswerer answerer;
    ASSERT_TRUE(Load(skin)) << GetReport();
    FindCollection(mWindow, "a").SetCount(40);
    Unload();
    ::Vireo::Testing::PumpMessages();
    ASSERT_TRUE(Load(skin)) << GetReport();
    for (int count : {40, 0, 40}) {
        const std::size_t before = answerer.GetBoxes().size();
        FindCollection(mWindow, "a").SetCount(count);
        ::Vireo::Testing::PumpMessages();
        ASSERT_EQ(answerer.GetBoxes().size(), before + (count > 0 ? 1 : 0)) << count;
        EXPECT_NE(answerer.GetBoxes().back().text.find("TEXT: the skin asks for more than 256 MB of memory in all."),
                  std::string::npos)
            << answerer.GetBoxes().back().text;
    }
}

TEST_F(CollectionLayout, TheErrorsOfItemsAddedOnceTheSkinShowsShowOnceTheSkinHasFollowedThem)
{
    // A box opened while the items are being built would run the skin's timers and paint it half changed.
    ASSERT_TRUE(Load("<SKIN width='100' height='100'><COLUMN><COLLECTION id='a' count='0' max_count='10'>"
                     "<TABLE_ROW/></COLLECTION>"
                     "<FOREACH id='f' collection_id='a'><TEXT value='f' width='10' height='10'/></FOREACH>"
                     "</COLUMN></SKIN>"))
        << GetReport();
    const IConstCollection& follower = *mWindow.GetModel().GetObjects().FindObject("f")->Find<IConstCollection>();
    std::vector<int> followed;
    std::string text;
    bool changeDone = false;
    const ::Vireo::Testing::CBackgroundStep answer([&] {
        if (const HWND box = ::Vireo::Testing::FindTopLevelWindow("Skin Parsing Error")) {
            followed.push_back(changeDone ? follower.GetCount() : -1);
            char buffer[512] = {};
            GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
            text = buffer;
            EndDialog(box, IDOK);
        }
        return false;
    });
    FindCollection(mWindow, "a").SetCount(2);
    changeDone = true;
    ::Vireo::Testing::PumpMessages();
    EXPECT_EQ(followed, std::vector<int>{2});
    EXPECT_NE(text.find("Cannot TABLE_ROW element outside a TABLE element."), std::string::npos) << text;
}

}  // namespace
}  // namespace Vireo::SkinEngine::Testing
