#include "Vireo/SkinEngine/UI/GUISkinWindow.h"

#include "Vireo/GUI/Platform/WindowHandles.h"
#include "Vireo/GUI/TopLevel/WindowBase.h"
#include "Vireo/Runtime/DynamicObject.h"
#include "Vireo/SkinEngine/UI/ParsingReportBox.h"

#include <algorithm>

#include <windows.h>

namespace Vireo::SkinEngine {

namespace {

constexpr Core::C2DSize kSizeWithoutSkin{20, 20};
constexpr int kStateVersion = 2;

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
    *mAlive = false;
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
        const std::weak_ptr<bool> alive = mAlive;
        if (mShowParsingReport)
            ShowReport();
        if (alive.expired())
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
    }
    ResetParser();
    if (ok)
        mFactory.SetGrowthReporter([this](CoreUtilities::CMemMessageLog& ioLog) { ReportGrowth(ioLog); });
    // A window whose creation fails may never see its destruction.
    if (!ok) {
        RestoreOpacityOwner();
        ClearSkin();
    }
    return ok;
}

void CGUISkinWindow::ReportGrowth(const CoreUtilities::CMemMessageLog& iLog)
{
    // A growth is refused in the middle of a layout, so its box waits until the layout is done. The box's loop runs the
    // skin's timers, which may lay it out again, and one change may refuse many widgets: what is refused meanwhile
    // joins the box to come, so that one box shows at a time, each message once.
    for (const CoreUtilities::CMemMessageLog::SEntry& entry : iLog.GetEntries()) {
        const auto& pending = mGrowthLog.GetEntries();
        if (std::none_of(pending.begin(), pending.end(), [&entry](const auto& iPending) {
                return iPending.type == entry.type && iPending.text == entry.text;
            }))
            mGrowthLog.LogMessage(entry.type, entry.text, 0);
    }
    if (std::exchange(mGrowthBoxDue, true))
        return;
    GetThreadInvoker().Post([this, alive = std::weak_ptr<bool>(mAlive)] {
        while (!alive.expired() && mGrowthLog.GetAllMessagesCount() > 0) {
            CoreUtilities::CMemMessageLog log = std::move(mGrowthLog);
            mGrowthLog.ClearAllMessages();
            ShowSkinParsingReport(nullptr, log, true, false);
        }
        if (!alive.expired())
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
}

void CGUISkinWindow::ClearSkin()
{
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
    SetLoaded(false);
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
    GetThreadInvoker().Post([this, alive = std::weak_ptr<bool>(mAlive)] {
        if (!alive.expired())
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
