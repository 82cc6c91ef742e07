/*
 * Builds one dialog with the toolkit's controls at fixed places. The constructor only prepares the
 * objects; Create makes the windows from the outside in: dialog, content, tabs, pages, then the
 * controls on the first page. The pages are children of the content widget, beside the tab
 * control, so their bounds have to be computed from it. All widgets are members of the gallery,
 * which must outlive the dialog's windows.
 */
#include "Tests/Support/GUI/Gallery.h"

#include "Vireo/Core/CharString.h"
#include "Vireo/Core/Numbers.h"
#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"

#include <windows.h>

#include <commctrl.h>

namespace Vireo::Testing {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

constexpr Graphics::CColor kButtonFace{240, 240, 240};
constexpr Graphics::CColor kPaleBlue{200, 220, 255};
constexpr Graphics::CColor kPaleGreen{200, 255, 210};
// Both the spacing of the labels and the pane's line step, so that one step moves by exactly one
// label.
constexpr int kLineHeight = 22;

void Place(GUI::IObject& ioObject, const C2DRectangle& iBounds)
{
    ioObject.SetPosition(iBounds.GetPosition());
    ioObject.SetSize(iBounds.GetSize());
}

/// Where the tab control shows its pages, in its parent's coordinates.
C2DRectangle GetPageArea(const GUI::IWidget& iTabs)
{
    // Starts as the whole control in its own coordinates; the message shrinks it to the part below
    // the tabs. With the control at (10, 10), a result of left 4 and top 24 puts the page at (14,
    // 34).
    RECT area = {0, 0, iTabs.GetSize().width, iTabs.GetSize().height};
    SendMessageA(iTabs.GetWindowHandle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    const C2DPoint origin = iTabs.GetPosition();
    return {origin.x + area.left, origin.y + area.top, area.right - area.left, area.bottom - area.top};
}

// The root is made as high as its lines: 12 lines give 264 pixels, 64 more than the pane of 200
// that scrolls them.
std::unique_ptr<GUI::CLightWidgetAdapter> MakeLabels(int iCount, int iWidth)
{
    auto root = std::make_unique<GUI::LightWidgets::CGraphicsLightWidget>(
        std::make_unique<Graphics::CColorDrawer>(Graphics::kWhite));
    root->SetSize({iWidth, iCount * kLineHeight});
    for (int line = 0; line < iCount; ++line) {
        auto label = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
        label->GetText().SetValue((Core::CCharString("Scrolling line ") + Core::IntToCharString(line + 1)).GetText());
        label->SetPosition({8, line * kLineHeight + 4});
        root->AddChild(std::move(label));
    }
    return std::make_unique<GUI::CLightWidgetAdapter>(std::move(root));
}

}  // namespace

CGallery::CGallery()
    : mContent(kButtonFace), mPages{CFilledWidget(kButtonFace), CFilledWidget(kPaleBlue), CFilledWidget(kPaleGreen)}
{
    mDialog.SetTitle("Toolkit gallery");
    mDialog.SetCloseOnEscape(true);
    mContent.SetSize({460, 330});
}

CGallery::~CGallery()
{
    // Done in the body, while the widgets that belong to the dialog's child windows still exist.
    mDialog.Destroy();
}

// Only a failure of the dialog or its content stops the work. After that the result is gathered in
// created, with the call to the left of && so that one failure does not skip the creation of later
// controls. The dialog is then shown even if false is returned.
bool CGallery::Create(HWND iOwner)
{
    if (!mDialog.Create(iOwner) || !mContent.CreateInWindow(mDialog))
        return false;

    Place(mTabs, {10, 10, 440, 276});
    bool created = mTabs.Create(mContent);
    const char* const titles[] = {"Controls", "Second page", "Third page"};
    for (std::size_t page = 0; page < mPages.size(); ++page)
        mTabs.AddTab(titles[page], mPages[page]);
    // The row of tabs has its height once it holds them.
    const C2DRectangle pageArea = GetPageArea(mTabs);
    for (CFilledWidget& page : mPages) {
        Place(page, pageArea);
        created = page.Create(mContent) && created;
    }

    GUI::IWidget& controls = mPages[0];
    Place(mButton, {10, 10, 120, 26});
    created = mButton.Create(controls) && created;
    mButton.SetText("Push button");
    Place(mCheckBox, {10, 46, 150, 20});
    created = mCheckBox.Create(controls) && created;
    mCheckBox.SetText("Check box");
    mCheckBox.SetChecked(true);
    mPushLikeCheckBox.SetPushLike(true);
    Place(mPushLikeCheckBox, {10, 74, 120, 26});
    created = mPushLikeCheckBox.Create(controls) && created;
    mPushLikeCheckBox.SetText("Push-like check");
    // A native combo box counts its opened list in its height, so the edit box can start at 144,
    // within this one's 110 to 230.
    Place(mDropDownList, {10, 110, 150, 120});
    created = mDropDownList.Create(controls) && created;
    for (const char* item : {"First item", "Second item", "Third item"})
        mDropDownList.AddItem(item);
    mDropDownList.SetSelection(1);
    Place(mEditBox, {10, 144, 150, 23});
    created = mEditBox.Create(controls) && created;
    mTooltip.GetTextValue().SetValue("A balloon tooltip");
    // Needs the button's window, so it comes after mButton.Create.
    created = mTooltip.Create(mButton) && created;
    mTooltip.SetDelay(200);
    mTooltip.SetShowTime(60000);

    Place(mPane, {190, 10, 220, 200});
    mPane.EnableVScrollBar();
    mPane.SetVLineStep(kLineHeight);
    created = mPane.Create(controls) && created;
    // 30 pixels narrower than the pane, which leaves room for the scroll bar. The pane gets a
    // plain pointer; mLabels remains the owner.
    mLabels = MakeLabels(kLabelCount, 190);
    created = mLabels->Create(controls) && created;
    mPane.SetContentWidget(mLabels.get());
    mPane.ScrollVertical(2);

    Place(mCloseButton, {350, 294, 100, 26});
    created = mCloseButton.Create(mContent) && created;
    mCloseButton.SetText("Close");
    mCloseButton.SetDefault(true);
    // The handler captures this, which stays valid because the gallery can be neither copied nor
    // moved.
    mOnClose = mCloseButton.GetClickedEventProvider().Connect([this] { mDialog.Destroy(); });

    mDialog.SetVisible(true);
    return created;
}

}  // namespace Vireo::Testing
