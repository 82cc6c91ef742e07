#pragma once

#include "Vireo/Audio/Plugin/Editor/Settings/AutomationSettingsPane.h"
#include "Vireo/Audio/Plugin/Editor/Settings/MIDICCSettingsPane.h"
#include "Vireo/Audio/Plugin/Editor/Settings/SkinSettingsPane.h"
#include "Vireo/GUI/LayoutCells/WidgetLayoutCells.h"
#include "Vireo/GUI/Native/CustomWidget.h"
#include "Vireo/GUI/TopLevel/Window.h"
#include "Vireo/GUI/Widgets/Button.h"
#include "Vireo/GUI/Widgets/TabWidget.h"
#include "Vireo/Graphics/Drawers/ColorDrawer.h"

namespace Vireo::Audio::Plugin {

/// The modal dialog of the global or the current preset's settings, in tabs: the skin, the MIDI input and output
/// mappings, and the automation outputs. It edits what it is given in place; its caller copies back after "Ok".
/// The tabs of mappings appear only when there are settings to show. GUI thread only.
class CPluginSettingsDialog : public GUI::CWindow {
public:
    /// All are borrowed for the dialog's life. Null flags give the global form, where nothing offers to follow the
    /// global settings.
    CPluginSettingsDialog(const IConstMIDICCMessage& iMessage, DataModel::CCaptureText& ioSkinPath,
                          const IConstParamsView& iInputs, IMIDICCSettings& ioMIDIInput, IMIDICCSettings& ioMIDIOutput,
                          IAutomationSettings& ioAutomation, DataModel::IBool* ioUseGlobalSkin,
                          DataModel::IBool* ioUseGlobalMIDIInput, DataModel::IBool* ioUseGlobalMIDIOutput,
                          DataModel::IBool* ioUseGlobalAutomation, const IConstParamsView& iOutputs);
    ~CPluginSettingsDialog() override;

    using CWindow::Create;
    /// Makes the window, hidden, and everything in it.
    bool Create(HWND iOwner) override;
    /// Shows the window and returns once it is gone: true after "Ok".
    bool ShowModal();

    void OnOk() { Close(true); }
    void OnCancel() { Close(false); }

    GUI::Widgets::CTabWidget& GetTabs() { return mTabs; }
    GUI::Widgets::CButton& GetOkButton() { return mOkButton; }
    GUI::Widgets::CButton& GetCancelButton() { return mCancelButton; }
    CSkinSettingsPane& GetSkinPane() { return mSkinPane; }
    CMIDICCSettingsPane& GetMIDIInputPane() { return mMIDIInputPane; }
    CMIDICCSettingsPane& GetMIDIOutputPane() { return mMIDIOutputPane; }
    CAutomationSettingsPane& GetAutomationPane() { return mAutomationPane; }

protected:
    /// The frame is never dragged smaller than the content, whose size is fixed, so the buttons stay in sight.
    void ProcessNativeEvent(GUI::INativeEvent& ioEvent) override;

private:
    class CContent : public GUI::CCustomWidget {
    public:
        explicit CContent(const Graphics::CColor& iColor) : mBackground(iColor) {}
        ~CContent() override { DestroySilently(); }
        Graphics::I2DGraphics* GetGraphics() override { return &mBackground; }

    private:
        Graphics::CColorDrawer mBackground;
    };

    bool BuildContent();
    void Close(bool iResult);

    CContent mContent;
    /// The content's column: the tabs over the row of buttons. Made with the window's content.
    std::unique_ptr<GUI::CWidgetLayoutCell> mLayout;
    GUI::Widgets::CTabWidget mTabs;
    CSkinSettingsPane mSkinPane;
    CMIDICCSettingsPane mMIDIInputPane;
    CMIDICCSettingsPane mMIDIOutputPane;
    CAutomationSettingsPane mAutomationPane;
    GUI::Widgets::CButton mOkButton;
    GUI::Widgets::CButton mCancelButton;
    const bool mHasMIDIInput;
    const bool mHasOutputs;
    bool mResult = false;
    Core::CConnections mConnections;
};

}  // namespace Vireo::Audio::Plugin
