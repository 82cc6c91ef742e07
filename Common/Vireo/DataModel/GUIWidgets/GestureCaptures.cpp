#include "Vireo/DataModel/GUIWidgets/GestureCaptures.h"

namespace Vireo::DataModel::GUIWidgets {

CGestureCaptures::CGestureCaptures(GUI::ILightWidget& ioWidget, std::initializer_list<Core::ICapture*> iControls)
    : mWidget(ioWidget),
      mControls(iControls),
      mOnEnabledChanged(ioWidget.GetEnabledChangedEventProvider().Connect([this] { OnEnabledChanged(); }))
{}

void CGestureCaptures::Begin(EGestureSource iSource, unsigned iControls)
{
    // A disabled widget's gesture could never be ended by disabling it.
    if (!mWidget.IsEnabled())
        return;
    for (std::size_t control = 0; control < mControls.size(); ++control) {
        const unsigned bit = 1u << control;
        if (!(iControls & bit) || (mHeld[Index(iSource)] & bit))
            continue;
        const bool first = !IsHeldByAny(control);
        mHeld[Index(iSource)] |= bit;
        if (first)
            mControls[control]->BeginCapture();
    }
}

void CGestureCaptures::End(EGestureSource iSource)
{
    const unsigned held = std::exchange(mHeld[Index(iSource)], 0);
    for (std::size_t control = 0; control < mControls.size(); ++control)
        if ((held & (1u << control)) && !IsHeldByAny(control))
            mControls[control]->EndCapture();
}

void CGestureCaptures::EndAll()
{
    for (std::size_t source = 0; source < mHeld.size(); ++source)
        End(static_cast<EGestureSource>(source));
}

bool CGestureCaptures::IsHeldByAny(std::size_t iControl) const
{
    return std::ranges::any_of(mHeld, [bit = 1u << iControl](unsigned iHeld) { return (iHeld & bit) != 0; });
}

void CGestureCaptures::OnEnabledChanged()
{
    if (mWidget.IsEnabled())
        return;
    // The handlers write their last values within the gestures, which end afterwards.
    mCancelled.Notify();
    EndAll();
}

}  // namespace Vireo::DataModel::GUIWidgets
