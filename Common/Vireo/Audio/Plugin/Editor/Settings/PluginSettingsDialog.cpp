#include "Vireo/Audio/Plugin/Editor/Settings/PluginSettingsDialog.h"

#include <windows.h>

namespace Vireo::Audio::Plugin {
namespace {

constexpr int kMargin = 8;
constexpr Core::C2DSize kTabsSize{680, 540};
constexpr Core::C2DRectangle kPageBounds{5, 24, 665, 510};
constexpr Core::C2DSize kButtonSize{80, 24};

Graphics::CColor GetButtonFaceColor()
{
    const COLORREF color = GetSysColor(COLOR_BTNFACE);
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

/// The pages sit at a fixed place in the tabs, below their titles.
void Place(GUI::IObject& ioObject, const Core::C2DRectangle& iBounds)
{
    ioObject.SetPosition(iBounds.GetPosition());
    ioObject.SetSize(iBounds.GetSize());
}

/// The arrow with the hourglass, for as long as it lives.
class CWorkingCursor {
public:
    CWorkingCursor() : mPrevious(SetCursor(LoadCursorA(nullptr, IDC_APPSTARTING))) {}
    ~CWorkingCursor() { SetCursor(mPrevious); }
    CWorkingCursor(CWorkingCursor&&) = delete;

private:
    HCURSOR mPrevious;
};

}  // namespace

CPluginSettingsDialog::CPluginSettingsDialog(const IConstMIDICCMessage& iMessage, DataModel::CCaptureText& ioSkinPath,
                                             const IConstParamsView& iInputs, IMIDICCSettings& ioMIDIInput,
                                             IMIDICCSettings& ioMIDIOutput, IAutomationSettings& ioAutomation,
                                             DataModel::IBool* ioUseGlobalSkin, DataModel::IBool* ioUseGlobalMIDIInput,
                                             DataModel::IBool* ioUseGlobalMIDIOutput,
                                             DataModel::IBool* ioUseGlobalAutomation, const IConstParamsView& iOutputs)
    : mContent(GetButtonFaceColor()),
      mSkinPane(ioSkinPath, ioUseGlobalSkin),
      mMIDIInputPane(iMessage, iInputs, ioMIDIInput, ioUseGlobalMIDIInput),
      mMIDIOutputPane(iMessage, iOutputs, ioMIDIOutput, ioUseGlobalMIDIOutput),
      mAutomationPane(iOutputs, ioAutomation, ioUseGlobalAutomation),
      mHasMIDIInput(ioMIDIInput.GetCount() > 0),
      mHasOutputs(ioMIDIOutput.GetCount() > 0)
{
    mMIDIOutputPane.SetOutput(true);
    SetCloseOnEscape(true);
    mConnections += mOkButton.GetClickedEventProvider().Connect([this] { OnOk(); });
    mConnections += mCancelButton.GetClickedEventProvider().Connect([this] { OnCancel(); });
    // The panes stay members; only the tabs let go of them.
    mConnections += GetDestroyEventProvider().Connect([this] { mTabs.RemoveAllTabs(); });
}

CPluginSettingsDialog::~CPluginSettingsDialog()
{
    mConnections.Disconnect();
    Destroy();
}

bool CPluginSettingsDialog::Create(HWND iOwner)
{
    const CWorkingCursor cursor;
    SetVisible(false);
    mResult = false;
    if (!CreateDialogWindow(iOwner))
        return false;
    if (!BuildContent()) {
        Destroy();
        return false;
    }
    return true;
}

bool CPluginSettingsDialog::BuildContent()
{
    mLayout.reset();
    if (!mContent.CreateInWindow(*this) || !GetContentWidget())
        return false;

    mTabs.SetSize(kTabsSize);
    bool created = mTabs.Create(mContent);
    struct SPage {
        const char* title;
        GUI::Widgets::CScrollablePane& pane;
        bool shown;
    };
    const SPage pages[] = {{"Skin", mSkinPane, true},
                           {"MIDI Input", mMIDIInputPane, mHasMIDIInput},
                           {"MIDI Output", mMIDIOutputPane, mHasOutputs},
                           {"Automation Output", mAutomationPane, mHasOutputs}};
    for (const SPage& page : pages) {
        if (!page.shown)
            continue;
        Place(page.pane, kPageBounds);
        created = page.pane.Create(mTabs) && created;
        mTabs.AddTab(page.title, page.pane);
    }

    for (auto [button, text] : {std::pair{&mOkButton, "Ok"}, std::pair{&mCancelButton, "Cancel"}}) {
        button->SetSize(kButtonSize);
        created = button->Create(mContent) && created;
        button->SetText(text);
    }
    mOkButton.SetDefault(true);

    // The cells read the borders of the windows, so they come after them.
    const auto makeCell = [](GUI::IWidget& ioWidget) {
        return std::make_unique<GUI::CWidgetLayoutCell>(ioWidget, 0, 0, 0, Layout::ELayoutType::kHorizontal);
    };
    mLayout =
        std::make_unique<GUI::CWidgetLayoutCell>(mContent, kMargin, kMargin, kMargin, Layout::ELayoutType::kVertical);
    mLayout->SetAutoSize(true);
    mLayout->AddCell(makeCell(mTabs));
    auto buttons = std::make_unique<Layout::CGroupLayoutCell>(0, 0, 0, 0, kMargin, Layout::ELayoutType::kHorizontal);
    buttons->AddCell(makeCell(mOkButton));
    buttons->AddCell(makeCell(mCancelButton));
    Layout::CLayoutOptions right;
    right.SetHAlign(Layout::EHAlign::kRight);
    mLayout->AddCell(std::move(buttons), right);
    // The content, and with it the window, takes the size of the column.
    mLayout->SetLayoutEnabled(true);
    return created;
}

void CPluginSettingsDialog::ProcessNativeEvent(GUI::INativeEvent& ioEvent)
{
    CWindow::ProcessNativeEvent(ioEvent);
    if (ioEvent.GetMessageId() != WM_GETMINMAXINFO || !mContent.IsCreated())
        return;
    // The frame from the window's style: a minimized window has no client area to measure it by, and restoring it
    // applies these limits.
    const HWND window = GetWindowHandle();
    RECT outer{0, 0, mContent.GetSize().width, mContent.GetSize().height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), GetMenu(window) != nullptr,
                       static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
    auto& limits = *reinterpret_cast<MINMAXINFO*>(ioEvent.GetLParam());
    limits.ptMinTrackSize = {outer.right - outer.left, outer.bottom - outer.top};
}

bool CPluginSettingsDialog::ShowModal()
{
    if (!IsCreated())
        return false;
    SetVisible(true);
    RunModal();
    return mResult;
}

void CPluginSettingsDialog::Close(bool iResult)
{
    mResult = iResult;
    Destroy();
}

}  // namespace Vireo::Audio::Plugin
