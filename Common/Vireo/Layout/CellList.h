#pragma once

#include "Vireo/Layout/BaseGroupLayoutCell.h"

#include <memory>
#include <vector>

namespace Vireo::Layout {

/// The children of a group or of a table's row, with their options and an insertion point.
class CCellList {
public:
    struct SEntry {
        Core::TOwnership<ILayoutCell> cell;
        CLayoutOptions options;
        Core::CConnection optionsChanged;

        /// The size that counts towards the group's content; see ComputeContentSize.
        C2DSize Measure(bool iRecompute) const;
        /// Gives the cell its relative dimensions as shares of iWhole. False if its size stays.
        bool ApplyRelativeSize(const C2DSize& iWhole) const;
    };

    CCellList() = default;
    CCellList(CCellList&&) = delete;
    ~CCellList() { RemoveAll(); }

    /// The options are connected to the parent's update, but inserting does not run it.
    ILayoutOptions& Insert(IGroupLayoutCell& ioParent, Core::TOwnership<ILayoutCell> iCell,
                           const CLayoutOptions& iOptions);
    /// False if the cell is not in the list. The insertion point stays where it was only then.
    bool Remove(ILayoutCell& ioCell, bool iDelete);
    void RemoveAll();

    /// Null is the front. False if the cell is not in the list, which puts the insertion point at the end.
    bool SetCurrent(const ILayoutCell* iCell);
    void MoveToEnd() { mCursor = mEntries.size(); }
    ILayoutCell* GetCurrent() const;
    std::size_t GetCount() const { return mEntries.size(); }

    /// Arranging moves widgets, whose listeners may change the list: hence an index rather than an iterator.
    void ForEach(auto iVisit) const
    {
        for (std::size_t index = 0; index < mEntries.size(); ++index)
            iVisit(*mEntries[index]);
    }

    void ForEachVisible(auto iVisit) const
    {
        ForEach([&](const SEntry& iEntry) {
            if (iEntry.cell->IsVisible())
                iVisit(iEntry);
        });
    }

private:
    using Entries = std::vector<std::unique_ptr<SEntry>>;

    Entries::iterator Find(const ILayoutCell* iCell);

    Entries mEntries;
    std::size_t mCursor = 0;
};

}  // namespace Vireo::Layout
