#pragma once
// The table designer's model: the grid's texts, its heading row and column, the properties
// confirmed for cells, and the table's own attributes. TableSource() writes the markup.

#include <QString>
#include <QStringList>
#include <vector>

// The properties of one grid position. They belong to the position, not to the text: moving a
// row or column moves texts and leaves properties where they are.
struct TCellInfo {
    int Col = 0; // 0 = first (heading) column
    int Row = 0; // 0 = first (heading) row
    QString HAlign;
    QString VAlign;
    bool NoWrap = false;
};

class TCellInfoList {
public:
    // The record for a position, or null; when several match, the last one.
    const TCellInfo* GetCell(int col, int row) const;
    // Stores the properties of a position: into its record, or into a new one appended.
    void Store(int col, int row, const QString& hAlign, const QString& vAlign, bool noWrap);
    int Count() const { return int(items_.size()); }

private:
    std::vector<TCellInfo> items_;
};

class TTableModel {
public:
    static constexpr int MaxRows = 500;
    static constexpr int MaxCols = 10;
    static constexpr int AlignLength = 16;

    TTableModel();

    int RowCount() const { return rows_; }
    int ColCount() const { return cols_; }
    // Out-of-range counts are refused (false) and change nothing.
    bool SetRowCount(int rows);
    bool SetColCount(int cols);

    // The check boxes: the first row holds column headings, the first column row headings.
    bool ColHeadings = true;
    bool RowHeadings = true;
    // A one-row grid has no heading row, a one-column grid no heading column.
    int FixedRows() const { return ColHeadings && rows_ > 1 ? 1 : 0; }
    int FixedCols() const { return RowHeadings && cols_ > 1 ? 1 : 0; }
    bool IsHeading(int col, int row) const {
        return (col == 0 && FixedCols() > 0) || (row == 0 && FixedRows() > 0);
    }

    QString Text(int col, int row) const;
    void SetText(int col, int row, const QString& text);
    // Moves a whole row (column) of texts to another place, the others closing up, as a
    // grid does; heading rows (columns) stay put.
    bool MoveRow(int from, int to);
    bool MoveCol(int from, int to);

    TCellInfoList Cells;

    QString Caption;
    QString CaptionAlign;
    bool Border = true;
    QString BorderWidth;
    QString CellPadding;
    QString CellSpacing;

private:
    int rows_ = 5;
    int cols_ = 5;
    std::vector<QStringList> texts_; // [row][col]
};

// The lines of markup for the table, in the grid's visual order.
QStringList TableSource(const TTableModel& model);
