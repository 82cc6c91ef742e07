#include "Vireo/GUI/Widgets/TextEditBoxBase.h"

#include "Vireo/Core/ScopeExit.h"
#include "Vireo/GUI/Resources/ResourcesManager.h"

#include <windows.h>
#include <windowsx.h>

#include <cstdlib>

namespace Vireo::GUI::Widgets {

CTextEditBoxBase::CTextEditBoxBase(DataModel::ICaptureText& ioText)
    : mText(ioText), mOnValueChanged(ioText.GetValueChangedEventProvider().Connect([this] { Invalidate(); }))
{
    mCursor = CResourcesManager::CreateCursor(ECursor::kIBeam);
    SetSize({75, 23});
}

CTextEditBoxBase::~CTextEditBoxBase()
{
    DestroySilently();
    EndGesture();
}

bool CTextEditBoxBase::Create(IWidget& ioParent)
{
    const SWindowStyle style{WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, mClientEdge ? WS_EX_CLIENTEDGE : 0U};
    if (!CreateSystemClassWindow("Edit", style, ioParent.GetWindowHandle()))
        return false;
    SendFont(mFont.get());
    SendTextMargin();
    ShowValue();
    return true;
}

void CTextEditBoxBase::Invalidate()
{
    CWidget::Invalidate();
    ShowValue();
}

void CTextEditBoxBase::ShowValue()
{
    // Writing the same text again would move the caret.
    if (mTransferring || !IsCreated() || !HasValue() || GetText() == mText.GetValue())
        return;
    const Core::TScopedValue transferring(mTransferring, true);
    SetText(mText.GetValue());
}

void CTextEditBoxBase::SelectAll()
{
    Send(EM_SETSEL, 0, GetText().GetLength());
}

void CTextEditBoxBase::PassOverClickAt(const C2DPoint& iScreenPoint)
{
    mClickToPass = SClickToPass{iScreenPoint, GetTickCount()};
}

bool CTextEditBoxBase::PassesOverClick()
{
    const std::optional<SClickToPass> pass = std::exchange(mClickToPass, std::nullopt);
    if (!pass)
        return false;
    const DWORD at = GetMessagePos();
    const bool soon = static_cast<unsigned long>(GetMessageTime()) - pass->time <= GetDoubleClickTime();
    return soon && std::abs(GET_X_LPARAM(at) - pass->point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
           std::abs(GET_Y_LPARAM(at) - pass->point.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& iFont)
{
    ReplaceFont(mFont, iFont);
    // A new font sets the margins that the font asks for.
    SendTextMargin();
}

void CTextEditBoxBase::SetTextMargin(int iPixels)
{
    mTextMargin = iPixels;
    SendTextMargin();
}

void CTextEditBoxBase::SendTextMargin() const
{
    if (mTextMargin && IsCreated())
        Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(*mTextMargin, *mTextMargin));
}

void CTextEditBoxBase::SetBackgroundColor(const Graphics::CColor& iColor)
{
    if (iColor != mBackgroundColor)
        mBackgroundBrush.reset();
    SetColor(mBackgroundColor, iColor);
}

void CTextEditBoxBase::SetColor(Graphics::CColor& ioMember, const Graphics::CColor& iColor)
{
    if (std::exchange(ioMember, iColor) != iColor)
        Invalidate();
}

void CTextEditBoxBase::ProcessNativeEvent(INativeEvent& ioEvent)
{
    const auto life = WatchLifetime();
    switch (ioEvent.GetMessageId()) {
    case WM_SETFOCUS:
        BeginGesture();
        break;
    case WM_KILLFOCUS:
        CommitAndEndGesture();
        break;
    case WM_DESTROY:
        EndGesture();
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The control would put the caret there and drop the selection that typing replaces.
        if (PassesOverClick())
            return;
        break;
    case WM_KEYDOWN:
        if (ioEvent.GetWParam() == VK_ESCAPE)
            OnEscape();
        break;
    case WM_CHAR:
        // The control would beep at all three.
        if (ioEvent.GetWParam() == VK_RETURN)
            return OnReturn();
        if (ioEvent.GetWParam() == VK_TAB || ioEvent.GetWParam() == VK_ESCAPE)
            return;
        break;
    case kReflectedCommand:
        if (HIWORD(ioEvent.GetWParam()) != EN_UPDATE || mTransferring)
            return;
        mCancelled = false;
        if (mLiveUpdate)
            Commit();
        return;
    case kReflectedEditColor:
    case kReflectedStaticColor:
        return AnswerColorRequest(ioEvent);
    }
    if (life.IsAlive())
        CWidget::ProcessNativeEvent(ioEvent);
}

void CTextEditBoxBase::OnReturn()
{
    // The user sees what was refused, and types over it.
    if (HasValue() && !Accepts(GetText().GetText()))
        return SelectAll();
    const auto life = WatchLifetime();
    CommitAndEndGesture();
    if (life.IsAlive() && HasFocus())
        BeginGesture();
    if (life.IsAlive())
        mReturnPressed.Notify();
}

void CTextEditBoxBase::OnEscape()
{
    if (!HasValue())
        return;
    const auto life = WatchLifetime();
    // What typing has set already is set back, as one more step of the gesture that set it.
    if (mInGesture)
        RestoreValueAtBegin();
    if (!life.IsAlive())
        return;
    mCancelled = true;
    ShowValue();
    SelectAll();
    EndGesture();
    if (life.IsAlive() && HasFocus())
        BeginGesture();
}

// A value may reformat what it is given. That must not reach the box in the middle of the user's typing.
void CTextEditBoxBase::Commit()
{
    if (!HasValue() || mCancelled || std::exchange(mTransferring, true))
        return;
    const Core::TScopeExit done([this, life = WatchLifetime()] {
        if (life.IsAlive())
            mTransferring = false;
    });
    mText.SetValue(GetText().GetText());
}

void CTextEditBoxBase::CommitAndEndGesture()
{
    const auto life = WatchLifetime();
    Commit();
    if (!life.IsAlive())
        return;
    ShowValue();
    EndGesture();
}

void CTextEditBoxBase::BeginGesture()
{
    if (!HasValue() || std::exchange(mInGesture, true))
        return;
    KeepValueAtBegin();
    mText.BeginCapture();
}

void CTextEditBoxBase::KeepValueAtBegin()
{
    mTextAtBegin = mText.GetValue();
}

void CTextEditBoxBase::RestoreValueAtBegin()
{
    if (mTextAtBegin != mText.GetValue())
        mText.SetValue(mTextAtBegin.GetText());
}

void CTextEditBoxBase::EndGesture()
{
    if (std::exchange(mInGesture, false) && HasValue())
        mText.EndCapture();
}

void CTextEditBoxBase::AnswerColorRequest(INativeEvent& ioEvent)
{
    if (reinterpret_cast<HWND>(ioEvent.GetLParam()) != GetWindowHandle())
        return;
    const auto context = reinterpret_cast<HDC>(ioEvent.GetWParam());
    ::SetTextColor(context, ToColorRef(mTextColor));
    SetBkColor(context, ToColorRef(mTextBackgroundColor));
    if (!mBackgroundBrush)
        mBackgroundBrush.reset(CreateSolidBrush(ToColorRef(mBackgroundColor)));
    ioEvent.SetResult(reinterpret_cast<LRESULT>(mBackgroundBrush.get()));
}

}  // namespace Vireo::GUI::Widgets
