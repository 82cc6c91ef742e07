/*
 * Measures and places the children of a row, a column or a stack. ComputeContentSize runs the
 * visible children through one CExtent per axis; Arrange then settles relative sizes, shares out
 * free space and gives out coordinates through one CPlacer per axis. Both helpers read the same
 * SAxis and treat fixed positions alike, so a change to the rule in one needs the same change in
 * the other. Changes to the child list end in UpdateLayout.
 */
#include "Vireo/Layout/GroupLayoutCell.h"

#include "Vireo/Layout/Arithmetic.h"

#include <algorithm>

namespace Vireo::Layout {

namespace {

using Core::ToCoordinate;
using SEntry = CCellList::SEntry;

/// One axis of a group. The children follow each other along the main axis and overlap along the other;
/// a stack has no main axis.
struct SAxis {
    bool isMain;
    int margin;
    // Counts only along the main axis; the helpers never read the sum it goes into along the
    // other.
    int spacing;
};

/// Adds up what the children need along one axis.
class CExtent {
public:
    explicit CExtent(const SAxis& iAxis) : mAxis(iAxis), mNext(iAxis.margin) {}

    // A fixed position wins, then the main axis continues the sequence, and otherwise each child
    // starts at the margin. With margin 2 and spacing 5, lengths 10 and 20 on the main axis end at
    // 12 and 37, and Get returns 39. On the other axis the same two end at 12 and 22, and Get
    // returns 24.
    void Add(int iLength, std::optional<int> iPosition)
    {
        const Pixels start = iPosition ? *iPosition : mAxis.isMain ? mNext : mAxis.margin;
        mLastEnd = start + iLength;
        mNext = mLastEnd + mAxis.spacing;
        mLargest = std::max(mLargest, mLastEnd + mAxis.margin);
    }

    int Get() const { return ToCoordinate(mAxis.isMain ? mLastEnd + mAxis.margin : mLargest); }

private:
    SAxis mAxis;
    Pixels mNext;
    // Initialised from mNext, so it must stay declared after it. Without children the main axis
    // thus comes to two margins, and the other axis to 0.
    Pixels mLastEnd = mNext;
    Pixels mLargest = 0;
};

/// Hands out the children's coordinates along one axis.
class CPlacer {
public:
    CPlacer(const SAxis& iAxis, int iGroupStart, int iGroupLength, int iContentStart)
        : mAxis(iAxis), mGroupStart(iGroupStart), mGroupLength(iGroupLength), mNext(iContentStart)
    {}

    int Place(int iLength, std::optional<int> iPosition, auto iAlign)
    {
        // Fixed positions count from the group's edge, not from inside its margin.
        const Pixels start = iPosition ? mGroupStart + *iPosition : mAxis.isMain ? mNext : Align(iLength, iAlign);
        // Moves on after a positioned child too, so the next child in a row or column follows it.
        mNext = start + iLength + mAxis.spacing;
        return ToCoordinate(start);
    }

private:
    /// Centring takes no account of the margins, which shows in the rounding when a child overflows them.
    template <class TAlign>
    Pixels Align(int iLength, TAlign iAlign) const
    {
        const Pixels margin = iAlign == TAlign::kCenter ? 0 : mAxis.margin;
        return mGroupStart + margin + GetAlignedOffset(iAlign, mGroupLength - 2 * margin - iLength);
    }

    SAxis mAxis;
    Pixels mGroupStart;
    Pixels mGroupLength;
    Pixels mNext;
};

// For a stack neither this nor GetVAxis reports a main axis, so its children are aligned both
// ways.
SAxis GetHAxis(const CGroupLayoutCell& iGroup)
{
    return {iGroup.GetLayoutType() == ELayoutType::kHorizontal, iGroup.GetHMargin(), iGroup.GetSpacing()};
}

SAxis GetVAxis(const CGroupLayoutCell& iGroup)
{
    return {iGroup.GetLayoutType() == ELayoutType::kVertical, iGroup.GetVMargin(), iGroup.GetSpacing()};
}

int RoundHalfAwayFromZero(float iValue)
{
    // Half is added with the value's own sign: 2.5 goes to 3.0 and -2.5 to -3.0.
    return Core::ToInt(iValue + (iValue >= 0 ? 0.5 : -0.5));
}

}  // namespace

CGroupLayoutCell::CGroupLayoutCell(int iWidth, int iHeight, int iHMargin, int iVMargin, int iSpacing, ELayoutType iType)
    : CBaseGroupLayoutCell(iHMargin, iVMargin, {iWidth, iHeight}), mSpacing(iSpacing), mType(iType)
{}

void CGroupLayoutCell::Clear()
{
    // Must precede RemoveAll, after which the list no longer leads to the children.
    mChildren.ForEach([](const SEntry& iChild) { iChild.cell->Clear(); });
    mChildren.RemoveAll();
    UpdateLayout();
}

void CGroupLayoutCell::SetLayoutEnabled(bool iEnabled)
{
    mChildren.ForEach([=](const SEntry& iChild) { iChild.cell->SetLayoutEnabled(iEnabled); });
    CBaseGroupLayoutCell::SetLayoutEnabled(iEnabled);
}

ILayoutOptions* CGroupLayoutCell::AddCell(Core::TOwnership<ILayoutCell>&& ioCell, const CLayoutOptions& iOptions)
{
    if (!ioCell)
        return nullptr;
    ILayoutOptions& options = mChildren.Insert(*this, std::move(ioCell), iOptions);
    UpdateLayout();
    return &options;
}

void CGroupLayoutCell::RemoveCell(ILayoutCell& ioCell, bool iDelete)
{
    mChildren.MoveToEnd();
    if (mChildren.Remove(ioCell, iDelete))
        UpdateLayout();
}

C2DSize CGroupLayoutCell::ComputeContentSize(bool iRecompute)
{
    CExtent width(GetHAxis(*this));
    CExtent height(GetVAxis(*this));
    mChildren.ForEachVisible([&](const SEntry& iChild) {
        const C2DSize size = iChild.Measure(iRecompute);
        width.Add(size.width, iChild.options.GetHPosition());
        height.Add(size.height, iChild.options.GetVPosition());
    });
    return {width.Get(), height.Get()};
}

void CGroupLayoutCell::Arrange(const C2DPoint& iPosition)
{
    // The position is stored first because PlaceChildren reads it back. Relative sizes come before
    // the free space, since they change how much of it is left.
    StorePosition(iPosition);
    ApplyRelativeSizes();
    if (mType != ELayoutType::kStack)
        ShareFreeSpace();
    PlaceChildren();
}

void CGroupLayoutCell::ApplyRelativeSizes()
{
    bool resized = false;
    // The operator does not short-circuit, so each visible child is resized even after an earlier
    // one has changed.
    mChildren.ForEachVisible([&](const SEntry& iChild) { resized |= iChild.ApplyRelativeSize(GetInnerSize()); });
    if (resized)
        UpdateContentSize(false);
}

void CGroupLayoutCell::ShareFreeSpace()
{
    const auto length = mType == ELayoutType::kHorizontal ? &C2DSize::width : &C2DSize::height;
    // Negative when the children need more than the group has; flexible children then shrink.
    const Pixels freeSpace = Pixels{GetSize().*length} - GetContentSize().*length;
    float totalFlex = 0;
    mChildren.ForEachVisible([&](const SEntry& iChild) { totalFlex += iChild.options.GetFlex(); });
    if (totalFlex == 0 || freeSpace == 0)
        return;

    // What one child's rounding leaves over goes to the next, so that the steps add up to the free space.
    const float unit = static_cast<float>(freeSpace) / totalFlex;
    // With 10 to share among three children of flex 1, the shares are 3.33, 3.67 and 3.0, the
    // steps 3, 4 and 3.
    float carry = 0;
    mChildren.ForEachVisible([&](const SEntry& iChild) {
        if (iChild.options.GetFlex() == 0)
            return;
        const float share = iChild.options.GetFlex() * unit + carry;
        const int step = RoundHalfAwayFromZero(share);
        carry = share - static_cast<float>(step);
        C2DSize size = iChild.cell->GetSize();
        size.*length = Core::AddCoordinates(size.*length, step);
        iChild.cell->SetSize(size);
    });
    UpdateContentSize(false);
}

void CGroupLayoutCell::PlaceChildren()
{
    const C2DPoint origin = GetContentOrigin();
    CPlacer horizontal(GetHAxis(*this), GetPosition().x, GetSize().width, origin.x);
    CPlacer vertical(GetVAxis(*this), GetPosition().y, GetSize().height, origin.y);
    mChildren.ForEach([&](const SEntry& iChild) {
        // Hidden children are arranged as well: that is what hides their widgets.
        if (!iChild.cell->IsVisible() && mType != ELayoutType::kStack)
            return iChild.cell->Arrange({});
        // A hidden child of a stack gets here too. In a row or column it has returned before
        // Place, and so uses up neither length nor spacing.
        const C2DSize size = iChild.cell->GetSize();
        const CLayoutOptions& options = iChild.options;
        iChild.cell->Arrange({horizontal.Place(size.width, options.GetHPosition(), options.GetHAlign()),
                              vertical.Place(size.height, options.GetVPosition(), options.GetVAlign())});
    });
}

}  // namespace Vireo::Layout
