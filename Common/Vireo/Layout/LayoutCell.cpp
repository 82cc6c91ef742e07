/*
 * Keeps a cell's size, visibility and link to its parent, and turns changes into layout passes.
 * UpdateLayout computes the size, then either passes the update to the parent or arranges the cell
 * where it last stood.
 */
#include "Vireo/Layout/LayoutCell.h"

#include "Vireo/Layout/BaseGroupLayoutCell.h"

namespace Vireo::Layout {

CLayoutCell::CLayoutCell()
{
    CDirty::SetDirty();
}

CLayoutCell::~CLayoutCell()
{
    DetachFromParent();
}

void CLayoutCell::SetSize(const C2DSize& iSize)
{
    if (std::exchange(mSize, iSize) == iSize)
        return;
    SetDirty();
    mSizeChanged.Notify();
}

void CLayoutCell::Layout()
{
    LayoutAt(GetPosition());
}

void CLayoutCell::LayoutAt(const C2DPoint& iPosition)
{
    ComputeSize();
    Arrange(iPosition);
}

void CLayoutCell::DetachFromParent()
{
    // The link is cut before the call, so the parent's RemoveCell already finds this cell
    // detached.
    if (IGroupLayoutCell* const parent = std::exchange(mParent, nullptr))
        parent->RemoveCell(*this, false);
}

void CLayoutCell::SetVisible(bool iVisible)
{
    if (std::exchange(mVisible, iVisible) == iVisible)
        return;
    mVisibilityChanged = true;
    UpdateLayout();
}

bool CLayoutCell::IsShown() const
{
    return mVisible && (!mParent || mParent->IsShown());
}

void CLayoutCell::SetLayoutEnabled(bool iEnabled)
{
    mLayoutEnabled = iEnabled;
    if (iEnabled && IsDirty())
        UpdateLayout();
}

void CLayoutCell::UpdateLayout()
{
    SetDirty();
    if (!mLayoutEnabled)
        return;

    const C2DSize previousSize = mSize;
    ComputeSize();
    // The exchange stands first so that the flag is cleared even when the size has changed as
    // well.
    const bool concernsParent = std::exchange(mVisibilityChanged, false) || mSize != previousSize;
    if (mParent && concernsParent)
        mParent->UpdateLayout();
    else
        Arrange(GetPosition());
}

}  // namespace Vireo::Layout
