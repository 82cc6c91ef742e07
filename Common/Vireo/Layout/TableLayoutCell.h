#pragma once

#include "Vireo/Layout/CellList.h"

namespace Vireo::Layout {

/// A row belongs to its table and ends with it.
class ITableLayoutRow {
public:
    virtual ~ITableLayoutRow() = default;
    /// Destroys the row and the cells that it owns.
    virtual void Remove() = 0;
};

/// Rows of cells; the n-th visible cell of each row lies in column n. Positions and flex do not apply.
class CTableLayoutCell : public CBaseGroupLayoutCell {
public:
    static constexpr int kAutomatic = -1;

    CTableLayoutCell(int iHMargin, int iVMargin, int iHSpacing, int iVSpacing);
    ~CTableLayoutCell() override;

    /// Inserts a row after the current one and makes it current. A height wins over a relative height, which is
    /// a share of the table inside its margins; with neither, the row is as high as its tallest cell.
    ITableLayoutRow& AddRow(float iRelativeHeight = kAutomatic, int iHeight = kAutomatic);
    /// The last row becomes current.
    void RemoveRow(const ITableLayoutRow& iRow);
    /// Null is the first row, an unknown one the last. It is only compared.
    void SetCurrentRow(const ITableLayoutRow* iRow);
    ITableLayoutRow* GetCurrentRow() const;

    void Clear() override;
    void Arrange(const C2DPoint& iPosition) override;
    /// For the whole subtree.
    void SetLayoutEnabled(bool iEnabled) override;

    /// Adds to the current row, and refuses the cell when there is none.
    ILayoutOptions* AddCell(Core::TOwnership<ILayoutCell>&& ioCell, const CLayoutOptions& iOptions = {}) override;
    void RemoveCell(ILayoutCell& ioCell, bool iDelete) override;
    /// Also makes the cell's row current.
    void SetCurrentCell(const ILayoutCell* iCell) override;
    ILayoutCell* GetCurrentCell() const override;

protected:
    C2DSize ComputeContentSize(bool iRecompute) override;

private:
    struct SRow;

    SRow* FindCurrentRow() const;
    void MoveAfterRow(std::size_t iRowsBefore);
    std::size_t GetColumnCount() const;
    void MeasureRow(SRow& ioRow, bool iRecompute);
    void ApplyRelativeSizes();
    void PlaceRow(const SRow& iRow, C2DPoint iPosition);

    int mHSpacing;
    int mVSpacing;
    std::vector<std::unique_ptr<SRow>> mRows;
    std::size_t mRowCursor = 0;
    std::vector<int> mColumnWidths;
    std::size_t mMeasuredRowCount = 0;
};

}  // namespace Vireo::Layout
