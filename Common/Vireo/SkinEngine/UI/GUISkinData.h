#pragma once

#include "Vireo/SkinEngine/UI/SkinWindowInterfaces.h"

#include <map>
#include <string>
#include <vector>

namespace Vireo::SkinEngine {

/// The data of one skin, or of one item of a UI collection: its model and everything that its build made. GUI thread
/// only.
class CGUISkinData final : public ISkinUI {
public:
    /// An item's data counts its gestures in its parent's too.
    CGUISkinData(System::ITimerProvider* ioTimers, System::IThreadInvoker* ioInvoker, Core::IMessageLog* ioLog,
                 ISkinUI* ioParent = nullptr);
    CGUISkinData(const CGUISkinData&) = delete;
    CGUISkinData& operator=(const CGUISkinData&) = delete;
    ~CGUISkinData() override;

    /// Lets go of the captures, disconnects, and destroys all that the build made; the model is emptied.
    void Clear();
    /// Unlinks the model and takes the widgets and cells out of the tree; they stay until Clear.
    void Disconnect() override;

    /// An item's fonts are its parent's, so that the items of a collection load a file once between them.
    SFontHold AddFont(const char* iPath) override;
    void AddWidget(std::unique_ptr<GUI::IWidget> iWidget) override;
    void AddLightWidget(GUI::ILightWidget& ioWidget) override;
    void AddLayoutCell(std::unique_ptr<Layout::ILayoutCell> iCell) override;
    void AddDestroyable(std::function<void()> iDestroy) override;
    void AddDisposable(std::unique_ptr<Core::ICommand> iCommand) override;
    void AddCapture(const Core::IConstCapture& iCapture) override;
    void RemoveCapture(const Core::IConstCapture& iCapture) override;
    int GetRefreshPriority() const override { return mRefreshPriority; }
    void SetRefreshPriority(int iPriority) override { mRefreshPriority = iPriority; }
    CSkinModel& GetModel() override { return mModel; }
    const CSkinModel& GetModel() const { return mModel; }

    bool IsCaptured() const override { return mCaptures > 0; }
    Core::IEventProvider& GetBeginCaptureEventProvider() const override { return mBeginCapture; }
    Core::IEventProvider& GetEndCaptureEventProvider() const override { return mEndCapture; }

    /// The widgets with windows of their own.
    std::vector<GUI::IWidget*> GetWidgets() const;
    /// The widgets drawn in their host's window, those of collection items aside.
    std::vector<GUI::ILightWidget*> GetLightWidgets() const;

private:
    struct SCapture {
        const Core::IConstCapture* capture;
        Core::CConnection begin;
        Core::CConnection end;
    };

    void OnBeginCapture();
    void OnEndCapture();

    CSkinModel mModel;
    ISkinUI* mParent;
    int mRefreshPriority = 0;
    /// By the files that IdentifyPrivateFont names, and those files by the paths that named them.
    std::map<std::string, SFontHold> mFonts;
    std::map<std::string, std::string> mFontFiles;
    std::vector<std::unique_ptr<GUI::IWidget>> mWidgets;
    /// Their parents hold them until the skin is disconnected.
    std::vector<Core::TOwnership<GUI::ILightWidget>> mLightWidgets;
    std::vector<std::unique_ptr<Layout::ILayoutCell>> mLayoutCells;
    std::vector<std::function<void()>> mDestroyables;
    std::vector<std::unique_ptr<Core::ICommand>> mDisposables;
    std::vector<SCapture> mCaptureSources;
    int mCaptures = 0;
    mutable Core::CEventProvider mBeginCapture;
    mutable Core::CEventProvider mEndCapture;
};

}  // namespace Vireo::SkinEngine
