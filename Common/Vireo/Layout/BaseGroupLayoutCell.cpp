/*
 * Sizes a group from its content or its fixed size, and finds where the block of children starts.
 * ComputeSize has the derived class measure the content and caches the result, which
 * GetContentOrigin then uses, so it must be up to date before children are placed.
 */
#include "Vireo/Layout/BaseGroupLayoutCell.h"

#include "Vireo/Layout/Arithmetic.h"

namespace Vireo::Layout {

using Core::ToCoordinate;

CBaseGroupLayoutCell::CBaseGroupLayoutCell(int iHMargin, int iVMargin, const C2DSize& iFixedSize)
    : mHMargin(iHMargin), mVMargin(iVMargin), mFixedSize(iFixedSize)
{}

void CBaseGroupLayoutCell::ComputeSize()
{
    if (!IsDirty())
        return;
    // Must come before GetAutoSize, which by default returns the size cached here.
    UpdateContentSize(true);
    const C2DSize autoSize = GetAutoSize();
    SetSize({mAutoWidth ? autoSize.width : mFixedSize.width, mAutoHeight ? autoSize.height : mFixedSize.height});
    ClearDirty();
}

void CBaseGroupLayoutCell::SetAutoSize(bool iAuto)
{
    if (mAutoWidth == iAuto && mAutoHeight == iAuto)
        return;
    // Changing both together costs one layout update instead of two.
    mAutoWidth = mAutoHeight = iAuto;
    UpdateLayout();
}

void CBaseGroupLayoutCell::SetInternalAlign(EHAlign iHAlign, EVAlign iVAlign)
{
    if (mHAlign == iHAlign && mVAlign == iVAlign)
        return;
    mHAlign = iHAlign;
    mVAlign = iVAlign;
    UpdateLayout();
}

C2DSize CBaseGroupLayoutCell::GetInnerSize() const
{
    const C2DSize size = GetSize();
    return {ToCoordinate(size.width - Pixels{2} * mHMargin), ToCoordinate(size.height - Pixels{2} * mVMargin)};
}

C2DPoint CBaseGroupLayoutCell::GetContentOrigin() const
{
    const C2DSize size = GetSize();
    // The content size already includes the margins, hence the full width: 100 wide with a content
    // of 60, centred and with a margin of 5, gives 5 + 20 = 25.
    const Pixels x = mHMargin + GetAlignedOffset(mHAlign, Pixels{size.width} - mContentSize.width);
    const Pixels y = mVMargin + GetAlignedOffset(mVAlign, Pixels{size.height} - mContentSize.height);
    return GetPosition() + C2DPoint{ToCoordinate(x), ToCoordinate(y)};
}

}  // namespace Vireo::Layout
