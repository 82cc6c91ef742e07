/*
 * Stores the layout options of one child and notifies listeners through Change when a setter
 * brings a different value.
 */
#include "Vireo/Layout/LayoutOptions.h"

namespace Vireo::Layout {

void CLayoutOptions::Change(auto& ioOption, auto iValue)
{
    // A position not yet set is an empty optional, which differs from any number, so setting it to
    // 0 still notifies.
    if (std::exchange(ioOption, iValue) != iValue)
        mChanged.Notify();
}

void CLayoutOptions::SetVAlign(EVAlign iAlign)
{
    Change(mVAlign, iAlign);
}

void CLayoutOptions::SetHAlign(EHAlign iAlign)
{
    Change(mHAlign, iAlign);
}

void CLayoutOptions::SetHPosition(int iPosition)
{
    Change(mHPosition, iPosition);
}

void CLayoutOptions::SetVPosition(int iPosition)
{
    Change(mVPosition, iPosition);
}

void CLayoutOptions::SetRelativeWidth(float iShare)
{
    Change(mRelativeWidth, iShare);
}

void CLayoutOptions::SetRelativeHeight(float iShare)
{
    Change(mRelativeHeight, iShare);
}

void CLayoutOptions::SetFlex(float iFlex)
{
    Change(mFlex, iFlex);
}

}  // namespace Vireo::Layout
