/*
 * Keeps the grid's texts as one string list per row, sized to the row and column counts, beside a
 * flat list of per-position cell properties; TableSource walks that grid row by row to write the
 * TABLE markup. Reads and writes outside the current counts are ignored, so the counts must be set
 * before texts are filled. Moves shift texts only, never the Cells records, and changing the
 * counts leaves records for positions that drop out of range.
 */
#include "dialogs/TableModel.h"

#include "dialogs/ComposeMarkup.h"

#include <algorithm>

namespace {

// Characters as the user sees them, not UTF-16 units.
qsizetype charCount(const QString& s) {
    // Skipping low surrogates counts each surrogate pair once: "a" plus one emoji is three UTF-16
    // units but two characters.
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!s[i].isLowSurrogate()) ++n;
    return n;
}

} // namespace

const TCellInfo* TCellInfoList::GetCell(int col, int row) const {
    // The loop does not stop at the first match, so the last matching record is returned.
    const TCellInfo* found = nullptr;
    for (const TCellInfo& c : items_)
        if (c.Col == col && c.Row == row) found = &c;
    return found;
}

void TCellInfoList::Store(int col, int row, const QString& hAlign, const QString& vAlign,
                          bool noWrap) {
    // GetCell hands back a const pointer, but the record it points at lives in items_, which this
    // method may change.
    auto* existing = const_cast<TCellInfo*>(GetCell(col, row));
    // Appending may reallocate items_, so a pointer got earlier from GetCell must not be kept
    // across Store.
    TCellInfo& c = existing ? *existing : items_.emplace_back();
    c.Col = col;
    c.Row = row;
    // A value longer than AlignLength is cut: a 20-unit value keeps its first 16.
    c.HAlign = hAlign.left(TTableModel::AlignLength);
    c.VAlign = vAlign.left(TTableModel::AlignLength);
    c.NoWrap = noWrap;
}

// rows_ and cols_ are declared before texts_, so they already hold 5 here and the grid starts 5 by
// 5 with empty texts.
TTableModel::TTableModel() : texts_(std::size_t(rows_), QStringList(cols_, QString())) {}

bool TTableModel::SetRowCount(int rows) {
    if (rows < 1 || rows > MaxRows) return false;
    // Shrinking discards the dropped rows' texts; growing adds rows of cols_ empty texts.
    texts_.resize(std::size_t(rows), QStringList(cols_, QString()));
    rows_ = rows;
    return true;
}

bool TTableModel::SetColCount(int cols) {
    if (cols < 1 || cols > MaxCols) return false;
    for (QStringList& row : texts_) {
        // Every row ends exactly cols long: 5 to 7 appends two empty texts, 7 to 3 drops the last
        // four.
        while (row.size() < cols)
            row.append(QString());
        row.resize(cols);
    }
    cols_ = cols;
    return true;
}

QString TTableModel::Text(int col, int row) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
    return texts_[std::size_t(row)][col];
}

void TTableModel::SetText(int col, int row, const QString& text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    texts_[std::size_t(row)][col] = text;
}

bool TTableModel::MoveRow(int from, int to) {
    // With a heading row, first is 1, so row 0 can neither move nor be a target; a move to the
    // same place is refused too.
    const int first = FixedRows();
    if (from < first || to < first || from >= rows_ || to >= rows_ || from == to) return false;
    // The row is copied before erase destroys it, and to is taken after the others close up:
    // [H,a,b,c,d] with MoveRow(1,3) gives [H,b,c,a,d].
    QStringList moved = texts_[std::size_t(from)];
    texts_.erase(texts_.begin() + from);
    texts_.insert(texts_.begin() + to, moved);
    return true;
}

bool TTableModel::MoveCol(int from, int to) {
    const int first = FixedCols();
    if (from < first || to < first || from >= cols_ || to >= cols_ || from == to) return false;
    for (QStringList& row : texts_)
        row.move(from, to);
    return true;
}

QStringList TableSource(const TTableModel& m) {
    QStringList lines;
    QString table = QStringLiteral("TABLE");
    if (m.Border) {
        table += QStringLiteral(" BORDER");
        // A width is written only with a border: "4" gives BORDER="4", no width gives a bare
        // BORDER, and no border drops the width.
        if (!m.BorderWidth.isEmpty()) table += QStringLiteral("=\"") + m.BorderWidth + u'"';
    }
    table += QuotedAttribute(QStringLiteral("CELLPADDING"), m.CellPadding);
    table += QuotedAttribute(QStringLiteral("CELLSPACING"), m.CellSpacing);
    lines << u'<' + table + u'>';
    if (!m.Caption.isEmpty())
        lines << QStringLiteral("<CAPTION") +
                     QuotedAttribute(QStringLiteral("ALIGN"), m.CaptionAlign) + u'>' + m.Caption +
                     QStringLiteral("</CAPTION>");
    // A row longer than a line may be goes on over further lines indented by four blanks;
    // a cell itself is never split.
    constexpr qsizetype maxRow = 255;
    for (int row = 0; row < m.RowCount(); ++row) {
        QString rowText = QStringLiteral("<TR> ");
        for (int col = 0; col < m.ColCount(); ++col) {
            const QString tag = m.IsHeading(col, row) ? QStringLiteral("TH") : QStringLiteral("TD");
            QString attributes;
            if (const TCellInfo* info = m.Cells.GetCell(col, row)) {
                attributes += QuotedAttribute(QStringLiteral("ALIGN"), info->HAlign);
                attributes += QuotedAttribute(QStringLiteral("VALIGN"), info->VAlign);
                if (info->NoWrap) attributes += QStringLiteral(" NOWRAP");
            }
            const QString cell = u'<' + tag + attributes + u'>' + m.Text(col, row) +
                                 QStringLiteral("</") + tag + QStringLiteral("> ");
            // The check comes before appending, so a first cell too long pushes the bare "<TR> "
            // out as a line of its own, and a single cell is still written whole past 255.
            if (charCount(rowText) + charCount(cell) > maxRow) {
                lines << rowText;
                rowText = QStringLiteral("    ");
            }
            rowText += cell;
        }
        // The closing tag is added after the check, so a last line may run a few characters past
        // 255.
        lines << rowText + QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</TABLE>");
    return lines;
}
