/*
 * Keeps the children of a group in order, measures them and applies their relative sizes. Entries
 * live on the heap, so the options that Insert returns stay in place when the vector grows. The
 * cursor counts the cells before the insertion point, and removals put it at the end.
 */
#include "Vireo/Layout/CellList.h"

#include "Vireo/Layout/Arithmetic.h"

#include <algorithm>

namespace Vireo::Layout {

C2DSize CCellList::SEntry::Measure(bool iRecompute) const
{
    if (!iRecompute)
        return cell->GetSize();
    cell->ComputeSize();
    const C2DSize size = cell->GetSize();
    return {IsRelative(options.GetRelativeWidth()) ? 0 : size.width,
            IsRelative(options.GetRelativeHeight()) ? 0 : size.height};
}

bool CCellList::SEntry::ApplyRelativeSize(const C2DSize& iWhole) const
{
    C2DSize size = cell->GetSize();
    if (IsRelative(options.GetRelativeWidth()))
        size.width = GetShareOf(iWhole.width, options.GetRelativeWidth());
    if (IsRelative(options.GetRelativeHeight()))
        size.height = GetShareOf(iWhole.height, options.GetRelativeHeight());
    // An unchanged size is not set again, and the result tells the caller so.
    if (size == cell->GetSize())
        return false;
    cell->SetSize(size);
    return true;
}

ILayoutOptions& CCellList::Insert(IGroupLayoutCell& ioParent, Core::TOwnership<ILayoutCell> iCell,
                                  const CLayoutOptions& iOptions)
{
    auto entry = std::make_unique<SEntry>();
    entry->cell = std::move(iCell);
    entry->options = iOptions;
    // Connected only after the options are filled, so that the assignment cannot update the
    // parent.
    entry->optionsChanged = entry->options.GetChangedEventProvider().Connect([&ioParent] { ioParent.UpdateLayout(); });
    // The cell leaves its former parent first. The cursor is read only afterwards, since that may
    // change this very list.
    entry->cell->DetachFromParent();
    entry->cell->SetParentCell(&ioParent);
    return (*mEntries.insert(mEntries.begin() + mCursor++, std::move(entry)))->options;
}

bool CCellList::Remove(ILayoutCell& ioCell, bool iDelete)
{
    const auto found = Find(&ioCell);
    if (found == mEntries.end())
        return false;
    // Holds the cell until the end of the function, so that ioCell is still valid when its parent
    // is cleared, even if it is to be deleted.
    const std::unique_ptr<SEntry> entry = std::move(*found);
    mEntries.erase(found);
    MoveToEnd();
    ioCell.SetParentCell(nullptr);
    if (!iDelete)
        entry->cell.Release();
    return true;
}

void CCellList::RemoveAll()
{
    // The list is emptied first, so whatever the cells set off while losing their parent finds no
    // entries.
    const Entries entries = std::exchange(mEntries, {});
    MoveToEnd();
    for (const auto& entry : entries)
        entry->cell->SetParentCell(nullptr);
}

bool CCellList::SetCurrent(const ILayoutCell* iCell)
{
    if (!iCell) {
        mCursor = 0;
        return true;
    }
    const auto found = Find(iCell);
    // For an unknown cell the sum is one past the size, and the minimum brings it back: with three
    // cells, 4 becomes 3.
    mCursor = std::min<std::size_t>(found - mEntries.begin() + 1, mEntries.size());
    return found != mEntries.end();
}

ILayoutCell* CCellList::GetCurrent() const
{
    return mCursor == 0 ? nullptr : mEntries[mCursor - 1]->cell.Get();
}

CCellList::Entries::iterator CCellList::Find(const ILayoutCell* iCell)
{
    return std::ranges::find(mEntries, iCell, [](const auto& iEntry) { return iEntry->cell.Get(); });
}

}  // namespace Vireo::Layout
