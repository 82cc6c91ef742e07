#include "Vireo/SkinEngine/UI/GUISkinWindow.h"

#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/GUI/TopLevel/WindowBase.h"
#include "Vireo/Runtime/DynamicObject.h"
#include "Vireo/SkinEngine/UI/ParsingReportBox.h"

#include <algorithm>
#include <string>

#include <windows.h>

namespace Vireo::SkinEngine {

namespace {

constexpr Core::C2DSize kSizeWithoutSkin{20, 20};
constexpr int kStateVersion = 2;
/// A skin is told in a box that it paints less often once the paints of one of its windows, besides its first, that
/// each took longer than kToldPaint, take more than kToldPainting together within kToldSpan. How long one paint takes
/// depends on the machine and its load as much as on the skin: the factory skin takes up to a frame on a loaded
/// machine, and now and then two, so only paints of more than two frames, again and again, are the skin's own. Judged
/// window by window, so that a small window's quick paints hide nothing of a slow one's.
constexpr auto kToldPaint = 2 * GUI::CPaintPacer::kFramePaint;
constexpr auto kToldPainting = std::chrono::milliseconds(300);
constexpr auto kToldSpan = std::chrono::seconds(3);

std::string ToMilliseconds(GUI::CPaintPacer::Clock::duration iTime)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(iTime).count());
}

Core::CCharString DescribeSlowPaint(GUI::CPaintPacer::Clock::duration iPaint)
{
    return "SKIN: a paint of the skin took " + ToMilliseconds(iPaint) + " ms, more than the " +
           ToMilliseconds(GUI::CPaintPacer::kFramePaint) +
           " ms of a frame, so the skin paints less often: after a paint that long it waits " +
           std::to_string(GUI::CPaintPacer::kRestPerPaint) + " times as long before it shows what changed.";
}

}  // namespace

CGUISkinWindow::CGUISkinWindow()
    : mThreadedTimer(GetThreadInvoker()),
      mTimerSerializer(CCustomWidget::GetTimerProvider()),
      mInvokerSerializer(GetThreadInvoker(), mTimerSerializer),
      mSkinData(&mTimerSerializer, &mInvokerSerializer, &mLog),
      mParser(mLog),
      mFactory(mLog, mParser, *this, GUI::CResourcesManager::GetInstance()),
      mEventsTarget(*this, CCustomWidget::GetEventsTarget()),
      mMouseTarget(*this, CCustomWidget::GetMouseTarget()),
      mOnBeginGesture(mSkinData.GetBeginCaptureEventProvider().Connect([this] { OnBeginGesture(); })),
      mOnEndGesture(mSkinData.GetEndCaptureEventProvider().Connect([this] { OnEndGesture(); }))
{}

CGUISkinWindow::~CGUISkinWindow()
{
    mLifetime.End();
    mOnBeginGesture.Disconnect();
    mOnEndGesture.Disconnect();
    // The window's messages reach members that are about to go.
    DestroySilently();
    RestoreOpacityOwner();
    ClearSkin();
    mGraphics.reset();
    GUI::CResourcesManager::GetInstance().Clear(false);
}

bool CGUISkinWindow::Open(const char* iPath, GUI::IWidget& ioParent)
{
    mSkinFile = iPath;
    SetVisible(true);
    return Create(ioParent);
}

const ISkinModelExposure* CGUISkinWindow::PreParseSkin(const char* iPath)
{
    bool clean = false;
    try {
        mSkinFile = iPath;
        clean = mFactory.PreParse(iPath) && mLog.GetMessagesCount(Core::EMessageType::kError) == 0;
        if (mShowParsingReport)
            ShowReport();
        mLog.ClearAllMessages();
    } catch (...) {
        RefuseAfterException(std::current_exception());
        return nullptr;
    }
    if (!clean) {
        ResetParser();
        return nullptr;
    }
    return &mSkinData.GetModel().GetRequestedNames();
}

void CGUISkinWindow::ResetParser()
{
    mParser.ResetHandlers();
    mParser.ClearFileExistsCache();
    mFactory.Reset();
}

void CGUISkinWindow::RefuseAfterException(std::exception_ptr iException) noexcept
{
    // What the build made goes first: after a failed allocation the report needs memory too.
    RestoreOpacityOwner();
    ClearSkin();
    try {
        ResetParser();
        mLog.ClearAllMessages();
        try {
            std::rethrow_exception(iException);
        } catch (const std::bad_alloc&) {
            mLog.LogError("Out of memory: the skin asks for more memory than there is.");
        } catch (const std::exception& iError) {
            mLog.LogError(Core::CCharString("Internal error: ") + iError.what());
        } catch (...) {
            mLog.LogError("Internal error");
        }
        mLog.LogError("Fatal error: skin parsing failed");
        if (mShowParsingReport)
            ShowReport();
        mLog.ClearAllMessages();
    } catch (...) {
        // Not even the report could be made; the skin is refused all the same.
    }
}

void CGUISkinWindow::ShowReport()
{
    ShowSkinParsingReport(GetOwnerWindowHandle(), mLog, mShowWarnings, mShowInfo);
}

bool CGUISkinWindow::LoadSkin(const GUI::IWindowCreateEvent& iEvent)
{
    try {
        return BuildSkin(iEvent);
    } catch (...) {
        RefuseAfterException(std::current_exception());
        return false;
    }
}

bool CGUISkinWindow::BuildSkin(const GUI::IWindowCreateEvent& iEvent)
{
    FollowOpacityOwner(GetOwnerWindowHandle());
    mOpacity = 1;
    bool ok = mEventsTarget.GUI::CWidgetEventsTarget::OnCreate(iEvent);
    SetAutoFocus(false);
    if (ok) {
        auto thread = std::make_unique<Runtime::CDynamicObject>();
        thread->AddInterface<Core::IRefreshTime>(Core::TOwnership<Core::IRefreshTime>(mInvokerSerializer));
        mSkinData.GetModel().GetObjects().AddObject("model_thread", std::move(thread));

        ok = mFactory.Parse(mSkinFile) && mLog.GetMessagesCount(Core::EMessageType::kError) == 0;
        // A refused skin goes before its report, which waits for the user: its windows, 3D views and their contexts,
        // and its memory, would otherwise stay for as long as the box is open.
        if (!ok) {
            RestoreOpacityOwner();
            ClearSkin();
        }
        const Core::CLifetimeWatch alive = mLifetime.Watch();
        if (mShowParsingReport)
            ShowReport();
        if (!alive.IsAlive())
            return false;
        if (GetSize().width == 0 || GetSize().height == 0)
            SetSize(kSizeWithoutSkin);
        if (ok) {
            GUI::CResourcesManager::GetInstance().Clear(false);
            mSkinData.GetModel().SetState(mSavedState);
            mOnModelChanged = mSkinData.GetModel().GetPersistentChangedEventProvider().Connect(
                [this] { mModelChangeCommand.Execute(); });
        }
        mLog.ClearAllMessages();
        if (ok) {
            mInvokerSerializer.Start();
            if (mSkinData.GetRefreshPriority() != 0)
                mThreadedTimer.SetEnabled(true);
            SetLoaded(true);
        }
    } else {
        // A window whose creation fails may never see its destruction.
        RestoreOpacityOwner();
        ClearSkin();
    }
    ResetParser();
    if (ok) {
        mFactory.SetGrowthReporter([this](CoreUtilities::CMemMessageLog& ioLog) { ReportGrowth(ioLog); });
        PacePaints();
    }
    return ok;
}

void CGUISkinWindow::ReportGrowth(const CoreUtilities::CMemMessageLog& iLog)
{
    // A growth is refused in the middle of a layout, and a paint is told of at its end, so the box waits until the
    // layout or the paint is done. The box's loop runs the skin's timers, which may lay it out or paint it again, and
    // one change may refuse many widgets: what is told meanwhile joins the box to come, so that one box shows at a
    // time, each message once.
    for (const CoreUtilities::CMemMessageLog::SEntry& entry : iLog.GetEntries()) {
        const auto& pending = mGrowthLog.GetEntries();
        if (std::none_of(pending.begin(), pending.end(), [&entry](const auto& iPending) {
                return iPending.type == entry.type && iPending.text == entry.text;
            }))
            mGrowthLog.LogMessage(entry.type, entry.text, 0);
    }
    if (std::exchange(mGrowthBoxDue, true))
        return;
    GetThreadInvoker().Post([this, alive = mLifetime.Watch()] {
        while (alive.IsAlive() && mGrowthLog.GetAllMessagesCount() > 0) {
            CoreUtilities::CMemMessageLog log = std::move(mGrowthLog);
            mGrowthLog.ClearAllMessages();
            ShowSkinParsingReport(nullptr, log, true, false);
        }
        if (alive.IsAlive())
            mGrowthBoxDue = false;
    });
}

void CGUISkinWindow::UnloadSkin(const GUI::IEvent& iEvent)
{
    // Only a skin that loaded has a state worth keeping.
    if (GetWindowHandle() && mLoaded)
        mSkinData.GetModel().GetState(mSavedState);
    RestoreOpacityOwner();
    mEventsTarget.GUI::CWidgetEventsTarget::OnDestroy(iEvent);
    ClearSkin();
    // What the skin logged as it showed is no part of the report of the next one.
    mLog.ClearAllMessages();
}

void CGUISkinWindow::ClearSkin()
{
    SetPaintPacing(nullptr);
    mThreadedTimer.SetEnabled(false);
    mInvokerSerializer.Stop();
    mInvokerSerializer.ClearInvocations();
    mOnModelChanged.Disconnect();
    mSkinData.Clear();
    mInvokerSerializer.ClearInvocations();
    // The window drops what was posted to it as it goes, the box of a growth among them: that box goes with the skin
    // it spoke of, and the next skin's growths post boxes of their own.
    mGrowthLog.ClearAllMessages();
    mGrowthBoxDue = false;
    // The skin's windows may invalidate as they go.
    mPaintRecord = {};
    mSlowPaints.clear();
    mPaintBoxTold = false;
    SetLoaded(false);
}

void CGUISkinWindow::PacePaints()
{
    const auto listener = [this](const GUI::CPaintPacer::SEvent& iEvent) { OnPaintPaced(iEvent); };
    // One rest for all the windows: a small window that paints often must not take the time that a slow one leaves.
    const auto rest = std::make_shared<GUI::CPaintPacer::SRest>();
    SetPaintPacing(listener, rest);
    for (GUI::IWidget* const widget : mSkinData.GetWidgets()) {
        if (auto* const window = dynamic_cast<GUI::CWidget*>(widget))
            window->SetPaintPacing(listener, rest);
    }
}

void CGUISkinWindow::OnPaintPaced(const GUI::CPaintPacer::SEvent& iEvent)
{
    if (iEvent.held) {
        ++mPaintRecord.waited;
        return;
    }
    ++mPaintRecord.paints;
    mPaintRecord.painting += iEvent.paint;
    mPaintRecord.longest = std::max(mPaintRecord.longest, iEvent.paint);
    mPaintRecord.resting += iEvent.rest;
    if (iEvent.paint > GUI::CPaintPacer::kFramePaint && iEvent.rest != GUI::CPaintPacer::Clock::duration{} &&
        mPaintRecord.warning.IsEmpty()) {
        mPaintRecord.warning = DescribeSlowPaint(iEvent.paint);
        mLog.LogWarning(mPaintRecord.warning);
    }
    // The first paint of a window draws it whole and never rests it, so it is not the skin's pace.
    if (iEvent.first || iEvent.paint <= kToldPaint || mPaintBoxTold)
        return;
    const GUI::CPaintPacer::Clock::time_point now = GUI::CPaintPacer::Clock::now();
    std::deque<SSlowPaint>& recent = mSlowPaints[iEvent.window];
    recent.push_back({now, iEvent.paint});
    while (now - recent.front().end > kToldSpan)
        recent.pop_front();
    GUI::CPaintPacer::Clock::duration painting{};
    for (const SSlowPaint& paint : recent)
        painting += paint.paint;
    if (painting <= kToldPainting)
        return;
    // Once for the skin, as a warning after the paint: the skin goes on working, and paints less often.
    mPaintBoxTold = true;
    mSlowPaints.clear();
    if (!mShowWarnings)
        return;
    CoreUtilities::CMemMessageLog log;
    log.LogWarning(DescribeSlowPaint(iEvent.paint));
    ReportGrowth(log);
}

void CGUISkinWindow::SetLoaded(bool iLoaded)
{
    if (std::exchange(mLoaded, iLoaded) != iLoaded)
        mLoadedChanged.Notify();
}

void CGUISkinWindow::OnModelChanged()
{
    if (!IsCreated())
        return;
    // Any thread may get here; the event goes out on the GUI thread.
    GetThreadInvoker().Post([this, alive = mLifetime.Watch()] {
        if (alive.IsAlive())
            mModelChanged.Notify();
    });
}

void CGUISkinWindow::OnEndGesture()
{
    if (!mPendingState.exchange(false))
        return;
    if (mHistory)
        mHistory->SaveState();
}

void CGUISkinWindow::SetRefreshPriority(int iPriority)
{
    if (iPriority == mSkinData.GetRefreshPriority())
        return;
    mSkinData.SetRefreshPriority(iPriority);
    mTimerSerializer.SetEnabled(false);
    if (iPriority == 1 || iPriority == 2)
        mTimerSerializer.SetTimerProvider(mThreadedTimer);
    else
        mTimerSerializer.SetTimerProvider(CCustomWidget::GetTimerProvider());
    mTimerSerializer.SetEnabled(true);
}

void CGUISkinWindow::SetGraphics(std::unique_ptr<Graphics::I2DGraphics> iGraphics)
{
    mGraphics = std::move(iGraphics);
    if (mGraphics)
        mGraphics->SetSize(GetSize());
    Invalidate();
}

void CGUISkinWindow::FollowOpacityOwner(HWND iOwner)
{
    if (iOwner == mOpacityOwner.window)
        return;
    RestoreOpacityOwner();
    mOpacityOwner = {.window = iOwner};
    if (!iOwner)
        return;
    mOpacityOwner.layered = GUI::IsLayeredWindow(iOwner);
    BYTE alpha = 255;
    DWORD flags = 0;
    if (mOpacityOwner.layered && GetLayeredWindowAttributes(iOwner, nullptr, &alpha, &flags) && (flags & LWA_ALPHA))
        mOpacityOwner.alpha = alpha;
}

void CGUISkinWindow::RestoreOpacityOwner()
{
    const SOpacityOwner owner = std::exchange(mOpacityOwner, {});
    if (!owner.window || !IsWindow(owner.window))
        return;
    GUI::SetLayeredWindow(owner.window, owner.layered);
    if (owner.layered)
        SetLayeredWindowAttributes(owner.window, 0, owner.alpha, LWA_ALPHA);
}

void CGUISkinWindow::SetOpacity(float iOpacity)
{
    const float previous = std::exchange(mOpacity, iOpacity);
    if (const HWND owner = GetOwnerWindowHandle(); owner && IsCreated()) {
        FollowOpacityOwner(owner);
        // Even at 0 the window stays in sight; at 1 the fraction must not pass full opacity.
        const float alpha = std::min((std::clamp(iOpacity, 0.0f, 1.0f) * 220 + 35.5f) / 255, 1.0f);
        if (GUI::IWindow* const window = GUI::GetWindowFromHandle(owner))
            window->SetOpacity(alpha);
        else
            GUI::SetLayeredWindowOpacity(owner, alpha);
    }
    if (previous != iOpacity)
        mOpacityChanged.Notify();
}

float CGUISkinWindow::GetOpacity() const
{
    const HWND owner = IsCreated() ? GetOwnerWindowHandle() : nullptr;
    return owner && !GUI::IsLayeredWindow(owner) ? 1.0f : mOpacity;
}

void CGUISkinWindow::CEventsTarget::OnWidgetEvent(const GUI::IEvent& iEvent)
{
    GUI::CWidgetEventsTarget::OnWidgetEvent(iEvent);
    mWindow.SetOpacity(mWindow.mOpacity);
}

bool CGUISkinWindow::RunContextCommand()
{
    if (!mContextCommand)
        return false;
    // The command may destroy this window, and the object with it.
    mContextCommand->Execute();
    return true;
}

void CGUISkinWindow::CContextMouseTarget::OnLeftClick(const GUI::IMouseEvent& iEvent)
{
    if (iEvent.IsModifierDown(GUI::EModifierKey::kControl) && mWindow.RunContextCommand())
        return;
    GUI::CMouseTarget::OnLeftClick(iEvent);
}

void CGUISkinWindow::CContextMouseTarget::OnRightClick(const GUI::IMouseEvent& iEvent)
{
    if (mWindow.RunContextCommand())
        return;
    GUI::CMouseTarget::OnRightClick(iEvent);
}

bool CGUISkinWindow::Serialize(Serialization::IWriteDataStream& ioStream) const
{
    if (IsCreated() && mLoaded)
        mSkinData.GetModel().GetState(mSavedState);
    return ioStream.WriteInt("version", kStateVersion) && ioStream.WriteObject("state", mSavedState);
}

bool CGUISkinWindow::DeSerialize(Serialization::IReadDataStream& ioStream)
{
    int version = 0;
    const bool read = ioStream.ReadInt("version", version);
    if (version >= kStateVersion) {
        if (!ioStream.ReadObject("state", mSavedState))
            mSavedState.Clear();
    } else {
        // The older layout kept the lists at this level.
        mSavedState.DeSerialize(ioStream);
    }
    mSkinData.GetModel().SetState(mSavedState);
    return read;
}

}  // namespace Vireo::SkinEngine
