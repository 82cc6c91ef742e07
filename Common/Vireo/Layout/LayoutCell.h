#pragma once

#include "Vireo/Core/Dirty.h"
#include "Vireo/Core/EventProvider.h"
#include "Vireo/Graphics/2DSize.h"

namespace Vireo::Layout {

using Core::C2DPoint;
using Core::C2DSize;

class IGroupLayoutCell;

/// A rectangle in a layout tree. Sizes are computed from the leaves up, positions handed from the root down.
class ILayoutCell : public Graphics::I2DSize {
public:
    /// Removes all children.
    virtual void Clear() = 0;
    /// LayoutAt the position of the last arrangement.
    virtual void Layout() = 0;
    /// ComputeSize, then Arrange.
    virtual void LayoutAt(const C2DPoint& iPosition) = 0;
    /// Takes the size that the cell asks for, if anything changed since the last time.
    virtual void ComputeSize() = 0;
    /// Places the cell, and its children within its present size.
    virtual void Arrange(const C2DPoint& iPosition) = 0;

    virtual bool HasParentCell() const = 0;
    /// For the group that adds or removes the cell.
    virtual void SetParentCell(IGroupLayoutCell* iParent) = 0;
    /// If the parent owned the cell, the caller now does.
    virtual void DetachFromParent() = 0;

    /// A hidden cell keeps its size but takes no room in its group.
    virtual void SetVisible(bool iVisible) = 0;
    virtual bool IsVisible() const = 0;
    /// Visible, with all its ancestors.
    virtual bool IsShown() const = 0;

    /// Off at first, so that a tree is laid out once, when it is complete.
    virtual void SetLayoutEnabled(bool iEnabled) = 0;
    virtual bool IsLayoutEnabled() const = 0;
    /// Follows every change: climbs the tree for as long as sizes change, and arranges from there down.
    virtual void UpdateLayout() = 0;
};

/// A cell that dies leaves its parent, so the cells of a tree may be destroyed in any order.
class CLayoutCell : public virtual ILayoutCell, protected Core::CDirty {
public:
    CLayoutCell();
    CLayoutCell(const CLayoutCell&) = delete;
    CLayoutCell& operator=(const CLayoutCell&) = delete;
    ~CLayoutCell() override;

    C2DSize GetSize() const override { return mSize; }
    Core::IEventProvider& GetSizeChangedEventProvider() const override { return mSizeChanged; }
    void SetSize(const C2DSize& iSize) override;

    void Layout() override;
    void LayoutAt(const C2DPoint& iPosition) override;
    bool HasParentCell() const override { return mParent != nullptr; }
    void SetParentCell(IGroupLayoutCell* iParent) override { mParent = iParent; }
    void DetachFromParent() final;
    void SetVisible(bool iVisible) override;
    bool IsVisible() const override { return mVisible; }
    bool IsShown() const override;
    void SetLayoutEnabled(bool iEnabled) override;
    bool IsLayoutEnabled() const override { return mLayoutEnabled; }
    void UpdateLayout() override;

    /// Where the cell was last arranged.
    C2DPoint GetPosition() const { return mPosition; }

protected:
    void StorePosition(const C2DPoint& iPosition) { mPosition = iPosition; }

    /// Stores a setting and, if it differs, updates the layout.
    template <class T>
    void Change(T& ioSetting, const T& iValue)
    {
        if (std::exchange(ioSetting, iValue) != iValue)
            UpdateLayout();
    }

private:
    C2DPoint mPosition;
    C2DSize mSize;
    IGroupLayoutCell* mParent = nullptr;
    bool mLayoutEnabled = false;
    bool mVisible = true;
    bool mVisibilityChanged = false;
    mutable Core::CEventProvider mSizeChanged;
};

}  // namespace Vireo::Layout
