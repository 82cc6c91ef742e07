/*
 * Lays out rows of cells in columns that the whole table shares. ComputeContentSize records the
 * widest visible cell of each column in mColumnWidths and a height in each row; Arrange relies on
 * both, settles the relative sizes and then places row after row. The current row is kept as
 * mRowCursor, the number of rows up to and including it, with 0 for none. AddRow inserts at that
 * index, and AddCell fills the row just before it.
 */
#include "Vireo/Layout/TableLayoutCell.h"

#include "Vireo/Layout/Arithmetic.h"

#include <algorithm>

namespace Vireo::Layout {

using Core::ToCoordinate;
using SEntry = CCellList::SEntry;

// The settings are fixed for the row's life. The height is a result: MeasureRow sets it, and for a
// relative row ApplyRelativeSizes does.
struct CTableLayoutCell::SRow final : ITableLayoutRow {
    SRow(CTableLayoutCell& ioTable, float iRelativeHeight, int iFixedHeight)
        : table(ioTable), relativeHeight(iRelativeHeight), fixedHeight(iFixedHeight)
    {}

    // Destroys this object, so nothing may touch the row after the call.
    void Remove() override { table.RemoveRow(*this); }
    // 0 is a real fixed height; only negative values such as kAutomatic mean none.
    bool HasFixedHeight() const { return fixedHeight >= 0; }
    bool HasRelativeHeight() const { return !HasFixedHeight() && IsRelative(relativeHeight); }

    CTableLayoutCell& table;
    const float relativeHeight;
    const int fixedHeight;
    int height = 0;
    CCellList cells;
};

CTableLayoutCell::CTableLayoutCell(int iHMargin, int iVMargin, int iHSpacing, int iVSpacing)
    : CBaseGroupLayoutCell(iHMargin, iVMargin), mHSpacing(iHSpacing), mVSpacing(iVSpacing)
{}

// Defined here because destroying the row pointers needs the complete SRow.
CTableLayoutCell::~CTableLayoutCell() = default;

ITableLayoutRow& CTableLayoutCell::AddRow(float iRelativeHeight, int iHeight)
{
    // The reference stays valid when the vector grows, since each row has its own allocation.
    SRow& row = **mRows.insert(mRows.begin() + mRowCursor, std::make_unique<SRow>(*this, iRelativeHeight, iHeight));
    ++mRowCursor;
    UpdateLayout();
    return row;
}

void CTableLayoutCell::RemoveRow(const ITableLayoutRow& iRow)
{
    // The row dies here; from then on iRow must not be used.
    std::erase_if(mRows, [&](const auto& iCandidate) { return iCandidate.get() == &iRow; });
    MoveAfterRow(mRows.size());
    UpdateLayout();
}

void CTableLayoutCell::SetCurrentRow(const ITableLayoutRow* iRow)
{
    const auto found = std::ranges::find_if(mRows, [=](const auto& iEach) { return !iRow || iEach.get() == iRow; });
    // A miss gives one more than the row count and is cut back to the last row: with 3 rows, 4
    // becomes 3. In an empty table the result is 0, no current row.
    MoveAfterRow(std::min<std::size_t>(found - mRows.begin() + 1, mRows.size()));
}

ITableLayoutRow* CTableLayoutCell::GetCurrentRow() const
{
    return FindCurrentRow();
}

CTableLayoutCell::SRow* CTableLayoutCell::FindCurrentRow() const
{
    return mRowCursor == 0 ? nullptr : mRows[mRowCursor - 1].get();
}

void CTableLayoutCell::MoveAfterRow(std::size_t iRowsBefore)
{
    mRowCursor = iRowsBefore;
    if (SRow* const row = FindCurrentRow())
        row->cells.MoveToEnd();
}

void CTableLayoutCell::Clear()
{
    // Left as it was, the cursor would index past the end of the emptied vector.
    mRowCursor = 0;
    mRows.clear();
    UpdateLayout();
}

void CTableLayoutCell::SetLayoutEnabled(bool iEnabled)
{
    CBaseGroupLayoutCell::SetLayoutEnabled(iEnabled);
    // Unlike an iterator, an index stays usable if mRows reallocates during the calls.
    for (std::size_t index = 0; index < mRows.size(); ++index)
        mRows[index]->cells.ForEach([=](const SEntry& iEntry) { iEntry.cell->SetLayoutEnabled(iEnabled); });
}

ILayoutOptions* CTableLayoutCell::AddCell(Core::TOwnership<ILayoutCell>&& ioCell, const CLayoutOptions& iOptions)
{
    SRow* const row = FindCurrentRow();
    if (!ioCell || !row)
        return nullptr;
    ILayoutOptions& options = row->cells.Insert(*this, std::move(ioCell), iOptions);
    UpdateLayout();
    return &options;
}

void CTableLayoutCell::RemoveCell(ILayoutCell& ioCell, bool iDelete)
{
    // Stops at the first row that reports a removal; without one, the layout is left alone.
    if (std::ranges::any_of(mRows, [&](const auto& iRow) { return iRow->cells.Remove(ioCell, iDelete); }))
        UpdateLayout();
}

void CTableLayoutCell::SetCurrentCell(const ILayoutCell* iCell)
{
    // A null cell leaves the current row as it is and only goes to that row's list. A cell that no
    // row accepts makes the last row current.
    if (iCell) {
        const auto found = std::ranges::find_if(mRows, [=](const auto& iRow) { return iRow->cells.SetCurrent(iCell); });
        mRowCursor = std::min<std::size_t>(found - mRows.begin() + 1, mRows.size());
    } else if (SRow* const row = FindCurrentRow()) {
        row->cells.SetCurrent(nullptr);
    }
}

ILayoutCell* CTableLayoutCell::GetCurrentCell() const
{
    const SRow* const row = FindCurrentRow();
    return row ? row->cells.GetCurrent() : nullptr;
}

std::size_t CTableLayoutCell::GetColumnCount() const
{
    std::size_t count = 0;
    for (const auto& row : mRows)
        count = std::max(count, row->cells.GetCount());
    return count;
}

C2DSize CTableLayoutCell::ComputeContentSize(bool iRecompute)
{
    mColumnWidths.assign(GetColumnCount(), 0);
    mMeasuredRowCount = mRows.size();
    if (mColumnWidths.empty())
        return GetContentSize();

    // Starts one spacing short, because the loop adds one per row. With margin 4, spacing 2 and
    // heights 10 and 20, it runs 6, 18, 40. A column without a visible cell has width 0 but still
    // adds its spacing below.
    Pixels height = Pixels{2} * GetVMargin() - mVSpacing;
    for (const auto& row : mRows) {
        MeasureRow(*row, iRecompute);
        height += Pixels{row->height} + mVSpacing;
    }
    Pixels width = Pixels{2} * GetHMargin() - mHSpacing;
    for (const Pixels columnWidth : mColumnWidths)
        width += columnWidth + mHSpacing;
    return {ToCoordinate(width), ToCoordinate(height)};
}

void CTableLayoutCell::MeasureRow(SRow& ioRow, bool iRecompute)
{
    int tallest = 0;
    auto columnWidth = mColumnWidths.begin();
    ioRow.cells.ForEachVisible([&](const SEntry& iEntry) {
        const C2DSize size = iEntry.Measure(iRecompute);
        *columnWidth = std::max(*columnWidth, size.width);
        ++columnWidth;
        tallest = std::max(tallest, size.height);
    });

    // A relative height depends on the table's size, so a recomputation counts it as 0. Otherwise
    // the row keeps the height that ApplyRelativeSizes gave it.
    if (ioRow.HasFixedHeight())
        ioRow.height = ioRow.fixedHeight;
    else if (!ioRow.HasRelativeHeight())
        ioRow.height = tallest;
    else if (iRecompute)
        ioRow.height = 0;
}

void CTableLayoutCell::Arrange(const C2DPoint& iPosition)
{
    StorePosition(iPosition);
    // Rows or cells may have changed since the last measurement, for instance while layout was
    // off. PlaceRow would then index mColumnWidths with a stale column count.
    if (mColumnWidths.size() != GetColumnCount() || mMeasuredRowCount != mRows.size())
        return;

    ApplyRelativeSizes();
    C2DPoint position = GetContentOrigin();
    for (std::size_t index = 0; index < mRows.size(); ++index) {
        // Taken before the row's cells are arranged, so the next row starts from the height as
        // settled here.
        const int nextY = ToCoordinate(Pixels{position.y} + mRows[index]->height + mVSpacing);
        PlaceRow(*mRows[index], position);
        position.y = nextY;
    }
}

void CTableLayoutCell::ApplyRelativeSizes()
{
    const C2DSize inner = GetInnerSize();
    bool hasRelativeRows = false;
    for (const auto& row : mRows) {
        if (row->HasRelativeHeight()) {
            row->height = GetShareOf(inner.height, row->relativeHeight);
            hasRelativeRows = true;
        }
        // The row's height must be settled by now: a cell's relative height is a share of it,
        // while its relative width is a share of the whole table's inner width.
        row->cells.ForEachVisible([&](const SEntry& iEntry) { iEntry.ApplyRelativeSize({inner.width, row->height}); });
    }
    if (hasRelativeRows)
        UpdateContentSize(false);
}

void CTableLayoutCell::PlaceRow(const SRow& iRow, C2DPoint iPosition)
{
    std::size_t column = 0;
    iRow.cells.ForEach([&](const SEntry& iEntry) {
        // Returns before the column index moves, so the next visible cell takes this column.
        if (!iEntry.cell->IsVisible())
            return iEntry.cell->Arrange({});
        const Pixels width = mColumnWidths[column++];
        const C2DSize size = iEntry.cell->GetSize();
        const Pixels x = iPosition.x + GetAlignedOffset(iEntry.options.GetHAlign(), width - size.width);
        const Pixels y = iPosition.y + GetAlignedOffset(iEntry.options.GetVAlign(), Pixels{iRow.height} - size.height);
        iEntry.cell->Arrange({ToCoordinate(x), ToCoordinate(y)});
        // Advances only this call's own copy of the position. From x 10, a column of width 50 and
        // spacing 5 put the next cell's column at 65.
        iPosition.x = ToCoordinate(iPosition.x + width + mHSpacing);
    });
}

}  // namespace Vireo::Layout
