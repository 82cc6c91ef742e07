#pragma once

#include "Vireo/Layout/CellList.h"

namespace Vireo::Layout {

enum class ELayoutType { kHorizontal, kVertical, kStack };

/// A row, a column, or a stack of layers.
class CGroupLayoutCell : public CBaseGroupLayoutCell {
public:
    /// The width and the height count only once automatic sizing is switched off for them.
    CGroupLayoutCell(int iWidth, int iHeight, int iHMargin, int iVMargin, int iSpacing, ELayoutType iType);

    /// Also clears the children themselves, owned or not.
    void Clear() override;
    void Arrange(const C2DPoint& iPosition) override;
    /// For the whole subtree.
    void SetLayoutEnabled(bool iEnabled) override;

    ILayoutOptions* AddCell(Core::TOwnership<ILayoutCell>&& ioCell, const CLayoutOptions& iOptions = {}) override;
    void RemoveCell(ILayoutCell& ioCell, bool iDelete) override;
    void SetCurrentCell(const ILayoutCell* iCell) override { mChildren.SetCurrent(iCell); }
    ILayoutCell* GetCurrentCell() const override { return mChildren.GetCurrent(); }

    void SetLayoutType(ELayoutType iType) { Change(mType, iType); }
    ELayoutType GetLayoutType() const { return mType; }
    /// The gap between neighbouring visible children of a row or a column.
    void SetSpacing(int iSpacing) { Change(mSpacing, iSpacing); }
    int GetSpacing() const { return mSpacing; }

protected:
    C2DSize ComputeContentSize(bool iRecompute) override;

private:
    void ApplyRelativeSizes();
    void ShareFreeSpace();
    void PlaceChildren();

    CCellList mChildren;
    int mSpacing;
    ELayoutType mType;
};

}  // namespace Vireo::Layout
