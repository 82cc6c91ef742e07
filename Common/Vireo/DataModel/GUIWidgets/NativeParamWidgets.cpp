/*
 * Keeps a check box, a drop-down list and a text box in step with one parameter each. For the
 * first two, a position event calls Invalidate, which copies the parameter into the control before
 * repainting. User input goes the other way through the control's capture.
 */
#include "Vireo/DataModel/GUIWidgets/NativeParamWidgets.h"

namespace Vireo::DataModel::GUIWidgets {

CGUISysParamCheckBox::CGUISysParamCheckBox(IParam& ioParam)
    : mControl(ioParam), mOnPosition(mControl.GetPositionChangedEventProvider().Connect([this] { Invalidate(); }))
{}

CGUISysParamCheckBox::~CGUISysParamCheckBox()
{
    // Cut before the window goes, so a position change cannot call Invalidate on a widget being
    // torn down.
    mOnPosition.Disconnect();
    DestroySilently();
}

void CGUISysParamCheckBox::Invalidate()
{
    if (IsCreated()) {
        const bool checked = mControl.GetPosition() > 0.5f;
        if (IsChecked() != checked)
            SetChecked(checked);
    }
    CCheckBoxBase::Invalidate();
}

void CGUISysParamCheckBox::OnClicked()
{
    mControl.BeginCapture();
    mControl.SetPosition(mControl.GetPosition());
    mControl.SetPosition(IsChecked() ? 1.0f : 0.0f);
    mControl.EndCapture();
}

CGUISysParamDropDownList::CGUISysParamDropDownList(IParam& ioParam)
    : mControl(ioParam), mOnPosition(mControl.GetPositionChangedEventProvider().Connect([this] { Invalidate(); }))
{}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
    mOnPosition.Disconnect();
    DestroySilently();
}

void CGUISysParamDropDownList::Invalidate()
{
    if (IsCreated()) {
        // Picks the nearest item: with 5 items, position 0.6 gives 2.4 + 0.5, so item 2. An empty
        // list is left alone.
        if (const int count = GetCount(); count > 0)
            SetSelection(static_cast<int>(mControl.GetPosition() * static_cast<float>(count - 1) + 0.5f));
    }
    CDropDownListWidgetBase::Invalidate();
}

void CGUISysParamDropDownList::OnSelectionChange(int iIndex)
{
    const int count = GetCount();
    if (count <= 0 || iIndex < 0)
        return;
    mControl.BeginCapture();
    // A single item stands for where the parameter is.
    if (count > 1)
        mControl.SetPosition(static_cast<float>(iIndex) / static_cast<float>(count - 1));
    mControl.EndCapture();
}

CGUISysParamTextEditBox::CGUISysParamTextEditBox(IParam& ioParam) : THolder(ioParam), CTextEditBoxBase(mHeld)
{
    SetLiveUpdate(false);
}

CGUISysParamTextEditBox::~CGUISysParamTextEditBox()
{
    DestroySilently();
}

void CGUISysParamTextEditBox::KeepValueAtBegin()
{
    // Keeps the number itself, so that undoing an edit loses no precision.
    mValueAtBegin = mHeld.GetParam().GetValue();
}

// Its text holds fewer digits than the number.
void CGUISysParamTextEditBox::RestoreValueAtBegin()
{
    if (IParam& param = mHeld.GetParam(); param.GetValue() != mValueAtBegin)
        param.SetValue(mValueAtBegin);
}

}  // namespace Vireo::DataModel::GUIWidgets
