#pragma once

#include "Vireo/Core/Lifetime.h"
#include "Vireo/CoreUtilities/MemMessageLog.h"
#include "Vireo/GUI/Input/ForwardingTargets.h"
#include "Vireo/GUI/Native/CustomWidget.h"
#include "Vireo/Serialization/HistoryManager.h"
#include "Vireo/SkinEngine/UI/GUISkinData.h"
#include "Vireo/SkinEngine/UI/SkinUIFactory.h"
#include "Vireo/System/ThreadInvokerSerializer.h"
#include "Vireo/System/ThreadedTimer.h"
#include "Vireo/System/TimerSerializer.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <map>

namespace Vireo::SkinEngine {

/// The child window in which one skin lives. Its owner pre-parses the skin file, publishes what the skin asks for in
/// the skin's model, then creates the window: the creation builds the skin, the destruction of the window saves the
/// state of the skin's persistent objects and tears the skin down. The object lives on and can show the skin again.
///
/// The skin's model runs its timers and its queued calls on the ticks of the window's timers, or on a thread of its
/// own when the skin asks for a refresh priority. Everything else runs on the GUI thread.
///
/// The windows of a skin that shows pace their paints by what they cost (GUI::CPaintPacer), all by one rest: a skin
/// whose paints take longer than a frame paints less often, and is told so once with a warning in its log, and once
/// in a box when the paints of one of its windows keep taking far longer (unless the skin shows no warnings).
class CGUISkinWindow : public GUI::CCustomWidget, public virtual ISkinWindow, public Serialization::ISerializable {
public:
    CGUISkinWindow();
    CGUISkinWindow(const CGUISkinWindow&) = delete;
    CGUISkinWindow& operator=(const CGUISkinWindow&) = delete;
    ~CGUISkinWindow() override;

    /// Builds the skin in a new window; false when the window or the skin failed.
    bool Open(const char* iPath, GUI::IWidget& ioParent);
    /// The names that the skin asks for, or null when the file does not pre-parse cleanly.
    const ISkinModelExposure* PreParseSkin(const char* iPath);
    /// The file that the next creation builds.
    void SetSkinFile(const char* iPath) { mSkinFile = iPath; }
    const Core::CCharString& GetSkinFile() const { return mSkinFile; }

    /// The state of the persistent objects: captured from a skin on show, else the last one captured or read.
    bool Serialize(Serialization::IWriteDataStream& ioStream) const override;
    /// Applied at once, and again at every later load.
    bool DeSerialize(Serialization::IReadDataStream& ioStream) override;

    /// Where the end of a gesture that changed the plug-in records a state; null records nothing.
    void SetHistoryManager(Serialization::IHistoryManager* ioHistory) { mHistory = ioHistory; }
    /// For the plug-in model's change event: raises the model-changed event on the GUI thread.
    Core::ICommand& GetModelChangeListener() { return mModelChangeCommand; }
    /// For the plug-in model's change event that marks an undo step; any thread.
    Core::ICommand& GetUndoPendingListener() { return mMarkPendingCommand; }
    Core::IEventProvider& GetModelChangedEventProvider() const { return mModelChanged; }
    /// Run by a right click, or a left click with Control. It may destroy the window.
    void SetContextCommand(Core::ICommand* ioCommand) { mContextCommand = ioCommand; }
    /// Whether a build shows its report in a message box. On by default.
    void SetShowParsingReport(bool iShow) { mShowParsingReport = iShow; }

    CGUISkinData& GetSkinData() { return mSkinData; }
    /// What the skin that shows costs, its collection items included; null when none shows.
    std::shared_ptr<const CSkinBudget> GetSkinBudget() const { return mFactory.GetShownBudget(); }
    CSkinModel& GetModel() { return mSkinData.GetModel(); }
    CoreUtilities::CMemMessageLog& GetLog() { return mLog; }
    System::CThreadInvokerSerializer& GetInvokerSerializer() { return mInvokerSerializer; }
    const CSkinModel::CState& GetSavedState() const { return mSavedState; }
    const Core::CCharString& GetName() const { return mName; }
    const Core::CCharString& GetAuthor() const { return mAuthor; }
    const Core::CCharString& GetComment() const { return mComment; }
    const Core::CCharString& GetLanguageVersion() const { return mLanguageVersion; }
    const Core::CCharString& GetEngineVersion() const { return mEngineVersion; }
    int GetRefreshPriority() const { return mSkinData.GetRefreshPriority(); }

    void SetAuthor(const char* iAuthor) override { mAuthor = iAuthor; }
    void SetComment(const char* iComment) override { mComment = iComment; }
    void SetName(const char* iName) override { mName = iName; }
    void SetLanguageVersion(const char* iVersion) override { mLanguageVersion = iVersion; }
    void SetEngineVersion(const char* iVersion) override { mEngineVersion = iVersion; }
    void SetShowInfo(bool iShow) override { mShowInfo = iShow; }
    void SetShowWarnings(bool iShow) override { mShowWarnings = iShow; }
    ISkinUI& GetSkinUI() override { return mSkinData; }
    void SetRefreshPriority(int iPriority) override;
    bool IsLoaded() const override { return mLoaded; }
    Core::IEventProvider& GetLoadedEventProvider() const override { return mLoadedChanged; }
    void SetGraphics(std::unique_ptr<Graphics::I2DGraphics> iGraphics) override;
    Graphics::I2DGraphics* GetGraphics() override { return mGraphics.get(); }
    void SetOpacity(float iOpacity) override;
    float GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEventProvider() const override { return mOpacityChanged; }

    GUI::IWidgetEventsTarget& GetEventsTarget() override { return mEventsTarget; }
    GUI::IMouseTarget& GetMouseTarget() override { return mMouseTarget; }
    /// What the windows of the skin that shows took to paint since it showed.
    struct SPaintRecord {
        int paints = 0;
        GUI::CPaintPacer::Clock::duration painting{};
        GUI::CPaintPacer::Clock::duration longest{};
        /// The invalidations that waited for the end of a rest.
        int waited = 0;
        /// How long the paints rested the skin's windows, together.
        GUI::CPaintPacer::Clock::duration resting{};
        /// The warning that the skin was given, once; empty while its paints are short.
        Core::CCharString warning;
    };
    const SPaintRecord& GetPaintRecord() const { return mPaintRecord; }

private:
    class CEventsTarget final : public GUI::CWidgetEventsTarget {
    public:
        CEventsTarget(CGUISkinWindow& ioWindow, GUI::IWidgetEventsTarget& ioInner)
            : CWidgetEventsTarget(ioInner), mWindow(ioWindow)
        {}

        bool OnCreate(const GUI::IWindowCreateEvent& iEvent) override { return mWindow.LoadSkin(iEvent); }
        void OnDestroy(const GUI::IEvent& iEvent) override { mWindow.UnloadSkin(iEvent); }
        void OnWidgetEvent(const GUI::IEvent& iEvent) override;

    private:
        CGUISkinWindow& mWindow;
    };

    class CContextMouseTarget final : public GUI::CMouseTarget {
    public:
        CContextMouseTarget(CGUISkinWindow& ioWindow, GUI::IMouseTarget& ioInner)
            : CMouseTarget(&ioInner), mWindow(ioWindow)
        {}

        void OnLeftClick(const GUI::IMouseEvent& iEvent) override;
        void OnRightClick(const GUI::IMouseEvent& iEvent) override;

    private:
        CGUISkinWindow& mWindow;
    };

    /// The top-level window whose opacity the skin sets, and how it was before.
    struct SOpacityOwner {
        HWND window = nullptr;
        bool layered = false;
        std::uint8_t alpha = 255;
    };

    /// An exception while a skin is built, a failed allocation among them, refuses the skin like any error: it never
    /// reaches the window procedure or the editor's caller.
    bool LoadSkin(const GUI::IWindowCreateEvent& iEvent);
    bool BuildSkin(const GUI::IWindowCreateEvent& iEvent);
    /// Clears what the build made, then reports the exception.
    void RefuseAfterException(std::exception_ptr iException) noexcept;
    void ResetParser();
    void UnloadSkin(const GUI::IEvent& iEvent);
    void ClearSkin();
    void ShowReport();
    void SetLoaded(bool iLoaded);
    void OnModelChanged();
    void OnBeginGesture() { mPendingState.store(false); }
    void OnEndGesture();
    /// Takes note of the window's state before the skin first changes it.
    void FollowOpacityOwner(HWND iOwner);
    void RestoreOpacityOwner();
    bool RunContextCommand();
    /// Shows what a growth of the skin refused, after the layout that refused it, or what a paint warns of, after the
    /// paint.
    void ReportGrowth(const CoreUtilities::CMemMessageLog& iLog);
    /// Paces the paints of the skin's windows, this one among them.
    void PacePaints();
    /// Takes note of a paint or of an invalidation that waits, and warns of the first rest in the log; once the paints
    /// of one window keep taking far longer than a frame, in a box too.
    void OnPaintPaced(const GUI::CPaintPacer::SEvent& iEvent);

    Core::CCommand mModelChangeCommand{[this] { OnModelChanged(); }};
    Core::CCharString mAuthor;
    Core::CCharString mName;
    Core::CCharString mComment;
    Core::CCharString mLanguageVersion;
    Core::CCharString mEngineVersion;
    Core::CCharString mSkinFile;
    bool mShowWarnings = true;
    bool mShowInfo = false;
    bool mShowParsingReport = true;
    bool mLoaded = false;
    mutable Core::CEventProvider mLoadedChanged;
    mutable Core::CEventProvider mModelChanged;
    mutable Core::CEventProvider mOpacityChanged;
    Serialization::IHistoryManager* mHistory = nullptr;
    /// Set by the plug-in model's listener on the thread that changed the model; read on the GUI thread.
    std::atomic<bool> mPendingState = false;
    Core::CCommand mMarkPendingCommand{[this] { mPendingState.store(true); }};
    CoreUtilities::CMemMessageLog mLog;
    System::CThreadedTimer mThreadedTimer;
    System::CTimerSerializer mTimerSerializer;
    System::CThreadInvokerSerializer mInvokerSerializer;
    CGUISkinData mSkinData;
    CSkinParser mParser;
    CSkinUIFactory mFactory;
    std::unique_ptr<Graphics::I2DGraphics> mGraphics;
    float mOpacity = 1;
    SOpacityOwner mOpacityOwner;
    Core::ICommand* mContextCommand = nullptr;
    /// Writing the state out, which is const, first refreshes this copy from the skin that shows, so that the copy
    /// holds the latest once the skin is gone.
    mutable CSkinModel::CState mSavedState;
    CEventsTarget mEventsTarget;
    CContextMouseTarget mMouseTarget;
    Core::CConnection mOnBeginGesture;
    Core::CConnection mOnEndGesture;
    Core::CConnection mOnModelChanged;
    /// What the skin refused as it grew once it showed, for the box to come; whether that box is posted or shows.
    CoreUtilities::CMemMessageLog mGrowthLog;
    bool mGrowthBoxDue = false;
    SPaintRecord mPaintRecord;
    /// When each window's recent slow paints ended, and what they took.
    struct SSlowPaint {
        GUI::CPaintPacer::Clock::time_point end;
        GUI::CPaintPacer::Clock::duration paint{};
    };
    std::map<HWND, std::deque<SSlowPaint>> mSlowPaints;
    /// Whether the skin was told in a box that it paints less often.
    bool mPaintBoxTold = false;
    /// Tells a posted notification whether the window still lives; ended first in the destructor.
    Core::CLifetime mLifetime;
};

}  // namespace Vireo::SkinEngine
