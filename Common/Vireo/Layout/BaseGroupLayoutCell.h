#pragma once

#include "Vireo/Core/Ownership.h"
#include "Vireo/Layout/LayoutCell.h"
#include "Vireo/Layout/LayoutOptions.h"

namespace Vireo::Layout {

/// A cell with children.
class IGroupLayoutCell : public virtual ILayoutCell {
public:
    /// Inserts a cell (owned from a unique_ptr, borrowed from a reference) after the current one and makes it current.
    /// Returns the group's copy of the options, which lives until the cell is removed and lays out again when changed.
    /// Null when the cell is refused; ioCell then keeps it.
    virtual ILayoutOptions* AddCell(Core::TOwnership<ILayoutCell>&& ioCell, const CLayoutOptions& iOptions = {}) = 0;
    /// Without iDelete, an owned cell becomes the caller's. Puts the insertion point at the end.
    virtual void RemoveCell(ILayoutCell& ioCell, bool iDelete) = 0;
    /// The next cell goes after this one: null for the front, an unknown cell for the end. It is only compared.
    virtual void SetCurrentCell(const ILayoutCell* iCell) = 0;
    virtual ILayoutCell* GetCurrentCell() const = 0;

    /// Whether that dimension follows the content or the fixed size.
    virtual void SetAutoWidth(bool iAuto) = 0;
    virtual void SetAutoHeight(bool iAuto) = 0;
    virtual void SetFixedSize(const C2DSize& iSize) = 0;

    /// Where the children sit, as a block, in a group that is larger than they need.
    virtual void SetInternalAlign(EHAlign iHAlign, EVAlign iVAlign) = 0;
    virtual void SetInternalHAlign(EHAlign iAlign) = 0;
    virtual EHAlign GetInternalHAlign() const = 0;
    virtual void SetInternalVAlign(EVAlign iAlign) = 0;
    virtual EVAlign GetInternalVAlign() const = 0;

    virtual void SetHMargin(int iMargin) = 0;
    virtual int GetHMargin() const = 0;
    virtual void SetVMargin(int iMargin) = 0;
    virtual int GetVMargin() const = 0;
};

/// Starts sized by its content, which sits at the top left.
class CBaseGroupLayoutCell : public CLayoutCell, public IGroupLayoutCell {
public:
    void ComputeSize() override;

    void SetAutoSize(bool iAuto);
    void SetAutoWidth(bool iAuto) override { Change(mAutoWidth, iAuto); }
    void SetAutoHeight(bool iAuto) override { Change(mAutoHeight, iAuto); }
    void SetFixedSize(const C2DSize& iSize) override { Change(mFixedSize, iSize); }

    void SetInternalAlign(EHAlign iHAlign, EVAlign iVAlign) override;
    void SetInternalHAlign(EHAlign iAlign) override { Change(mHAlign, iAlign); }
    EHAlign GetInternalHAlign() const override { return mHAlign; }
    void SetInternalVAlign(EVAlign iAlign) override { Change(mVAlign, iAlign); }
    EVAlign GetInternalVAlign() const override { return mVAlign; }

    void SetHMargin(int iMargin) override { Change(mHMargin, iMargin); }
    int GetHMargin() const override { return mHMargin; }
    void SetVMargin(int iMargin) override { Change(mVMargin, iMargin); }
    int GetVMargin() const override { return mVMargin; }

protected:
    CBaseGroupLayoutCell(int iHMargin, int iVMargin, const C2DSize& iFixedSize = {});

    /// What the children need, margins included. With iRecompute they first compute their own sizes, and a relative
    /// dimension counts as nothing; without, they are taken as they stand.
    virtual C2DSize ComputeContentSize(bool iRecompute) = 0;
    /// The size of an automatic dimension.
    virtual C2DSize GetAutoSize() const { return mContentSize; }

    C2DSize GetContentSize() const { return mContentSize; }
    void UpdateContentSize(bool iRecompute) { mContentSize = ComputeContentSize(iRecompute); }
    /// The size inside the margins.
    C2DSize GetInnerSize() const;
    /// Where the block of children begins, from the margins and the internal alignment.
    C2DPoint GetContentOrigin() const;
    /// Does not update the layout.
    void StoreFixedSize(const C2DSize& iSize) { mFixedSize = iSize; }

private:
    int mHMargin;
    int mVMargin;
    C2DSize mFixedSize;
    C2DSize mContentSize;
    EHAlign mHAlign = EHAlign::kLeft;
    EVAlign mVAlign = EVAlign::kTop;
    bool mAutoWidth = true;
    bool mAutoHeight = true;
};

}  // namespace Vireo::Layout
