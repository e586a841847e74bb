// The table designer's model and the markup it writes.

#include "dialogs/TableModel.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// Builds expected lines from UTF-8 literals, so non-ASCII text compares as the QStrings the model
// gives.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// By default the first row and the first column are headings: every cell of row 0 and the first
// cell of each row are TH, and Border with no width writes the bare BORDER attribute.
TEST(TableSource, TheUntouchedGridIsABorderedFiveByFiveWithHeadings) {
    TTableModel m;
    const QString headings = "<TR> <TH></TH> <TH></TH> <TH></TH> <TH></TH> <TH></TH> </TR>";
    const QString data = "<TR> <TH></TH> <TD></TD> <TD></TD> <TD></TD> <TD></TD> </TR>";
    EXPECT_EQ(TableSource(m),
              QStringList({"<TABLE BORDER>", headings, data, data, data, data, "</TABLE>"}));
}

TEST(TableSource, TheExampleTable) {
    TTableModel m;
    // SetText and Cells.Store take the column first, then the row: (1, 0) is the second cell of
    // the heading row.
    m.SetRowCount(2);
    m.SetColCount(2);
    // With row headings off, only the top row is TH.
    m.RowHeadings = false;
    m.BorderWidth = "1";
    m.Caption = "Prices";
    m.CaptionAlign = "top";
    m.SetText(0, 0, "Item");
    m.SetText(1, 0, "Cost");
    m.SetText(0, 1, "Tea");
    m.SetText(1, 1, "2");
    // The alignment goes on the heading cell at column 0, row 0, as its ALIGN attribute.
    m.Cells.Store(0, 0, "center", "", false);
    EXPECT_EQ(TableSource(m), lines({
                                  "<TABLE BORDER=\"1\">",
                                  "<CAPTION ALIGN=\"top\">Prices</CAPTION>",
                                  "<TR> <TH ALIGN=\"center\">Item</TH> <TH>Cost</TH> </TR>",
                                  "<TR> <TD>Tea</TD> <TD>2</TD> </TR>",
                                  "</TABLE>",
                              }));
}

TEST(TableSource, TableAttributesCaptionAndCellProperties) {
    struct Case {
        const char* what;
        std::function<void(TTableModel&)> set;
        int line;
        const char* expected;
    };
    const Case cases[] = {
        {"no border", [](TTableModel& m) { m.Border = false; }, 0, "<TABLE>"},
        {"a width without the border box",
         [](TTableModel& m) {
             m.Border = false;
             // Without the border the width is not written either.
             m.BorderWidth = "3";
         },
         0, "<TABLE>"},
        {"padding and spacing",
         [](TTableModel& m) {
             m.CellPadding = "4";
             m.CellSpacing = "2";
         },
         0, "<TABLE BORDER CELLPADDING=\"4\" CELLSPACING=\"2\">"},
        {"spacing alone", [](TTableModel& m) { m.CellSpacing = "0"; }, 0,
         "<TABLE BORDER CELLSPACING=\"0\">"},
        {"caption without a position", [](TTableModel& m) { m.Caption = "C"; }, 1,
         "<CAPTION>C</CAPTION>"},
        {"a position without a caption writes no caption line",
         [](TTableModel& m) { m.CaptionAlign = "bottom"; }, 1,
         "<TR> <TH></TH> <TH></TH> <TH></TH> <TH></TH> <TH></TH> </TR>"},
        {"data cell with every property",
         [](TTableModel& m) {
             m.Cells.Store(2, 3, "right", "center", true);
             // Cell text goes out as given, with no escaping of its markup characters.
             m.SetText(2, 3, "a<b>&");
         },
         4,
         "<TR> <TH></TH> <TD></TD> <TD ALIGN=\"right\" VALIGN=\"center\" NOWRAP>a<b>&</TD> "
         "<TD></TD> <TD></TD> </TR>"},
        {"alignments are cut to 16 characters",
         [](TTableModel& m) { m.Cells.Store(1, 1, "abcdefghijklmnopqrstu", "", false); }, 2,
         "<TR> <TH></TH> <TD ALIGN=\"abcdefghijklmnop\"></TD> <TD></TD> <TD></TD> <TD></TD> "
         "</TR>"},
        {"a second confirmation replaces the first",
         [](TTableModel& m) {
             m.Cells.Store(1, 1, "left", "", false);
             m.Cells.Store(1, 1, "right", "", false);
         },
         2, "<TR> <TH></TH> <TD ALIGN=\"right\"></TD> <TD></TD> <TD></TD> <TD></TD> </TR>"},
        {"no headings: every cell is data",
         [](TTableModel& m) {
             m.ColHeadings = false;
             m.RowHeadings = false;
         },
         1, "<TR> <TD></TD> <TD></TD> <TD></TD> <TD></TD> <TD></TD> </TR>"},
    };
    for (const Case& c : cases) {
        TTableModel m;
        c.set(m);
        // Each case starts from a fresh default model, so no setting carries over to the next
        // case.
        EXPECT_EQ(TableSource(m).at(c.line), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST(TableSource, LongRowsGoOnOverIndentedLinesAndACellStaysWhole) {
    TTableModel m;
    m.SetRowCount(1);
    m.SetColCount(3);
    m.RowHeadings = false;
    // "<TR> " (5) + three cells of 9 + 90 characters: the third would reach 302.
    const QString ninety(90, u'x');
    for (int col = 0; col < 3; ++col)
        m.SetText(col, 0, ninety);
    const QString cell = "<TD>" + ninety + "</TD> ";
    // A row that would run past the limit goes on to a line indented by four spaces, and </TR>
    // follows the last cell on whichever line that is.
    EXPECT_EQ(TableSource(m), QStringList({"<TABLE BORDER>", "<TR> " + cell + cell,
                                           "    " + cell + "</TR>", "</TABLE>"}));

    // Exactly 255 stays on the line.
    m.SetColCount(1);
    // 240 letters: "<TR> " (5) plus "<TD>", 240 and "</TD> " (250) comes to exactly 255, so the
    // cell stays, and "</TR>" brings the line to 260.
    m.SetText(0, 0, QString(255 - 5 - 10, u'y'));
    EXPECT_EQ(TableSource(m).at(1).size(), 255 + 5);

    // A 300-character cell is never split: the row's start stands alone before it.
    const QString long300(300, u'z');
    m.SetText(0, 0, long300);
    // A cell too long for any line is not split: "<TR> " is written alone and the cell goes,
    // whole, on an indented line.
    EXPECT_EQ(TableSource(m), QStringList({"<TABLE BORDER>", "<TR> ",
                                           "    <TD>" + long300 + "</TD> </TR>", "</TABLE>"}));
}

TEST(TableSource, RowLengthCountsCharactersNotBytes) {
    TTableModel m;
    m.SetRowCount(1);
    m.SetColCount(2);
    m.RowHeadings = false;
    // Two cells of 10 + 115 characters each: 255 exactly, although each character outside
    // the basic plane takes two UTF-16 units and four bytes.
    QString accented;
    for (int i = 0; i < 115; ++i)
        accented += QString::fromUtf8("\xF0\x9F\x98\x80");
    m.SetText(0, 0, accented);
    m.SetText(1, 0, accented);
    // Three lines means the row stayed on one line; each cell's 115 characters are 230 UTF-16
    // units, which would have pushed it over.
    EXPECT_EQ(TableSource(m).size(), 3);
}

TEST(TableModel, MovingARowMovesTextsButNotProperties) {
    TTableModel m;
    m.SetText(1, 1, "first");
    m.SetText(1, 3, "third");
    m.Cells.Store(1, 1, "center", "", true);
    // Moving row 1 to row 3 shifts rows 2 and 3 up by one, so the empty row 2 becomes row 1 and
    // the old row 3 becomes row 2.
    ASSERT_TRUE(m.MoveRow(1, 3));
    EXPECT_EQ(m.Text(1, 1), QString());
    EXPECT_EQ(m.Text(1, 2), "third");
    EXPECT_EQ(m.Text(1, 3), "first");
    const QStringList source = TableSource(m);
    // The alignment and NOWRAP stored for row 1 stay on row 1, now an empty row.
    EXPECT_EQ(source.at(2), "<TR> <TH></TH> <TD ALIGN=\"center\" NOWRAP></TD> <TD></TD> <TD></TD> "
                            "<TD></TD> </TR>");
    EXPECT_EQ(source.at(4), "<TR> <TH></TH> <TD>first</TD> <TD></TD> <TD></TD> <TD></TD> </TR>");

    // Columns the same; headings stay where they are.
    m.SetText(2, 0, "Head");
    // Neither the heading column nor the heading row can be moved, or be the target of a move;
    // both calls return false.
    EXPECT_FALSE(m.MoveCol(0, 2));
    EXPECT_FALSE(m.MoveRow(2, 0));
    // Moving a column moves the whole column, heading row included, so Head goes from column 2 to
    // column 4.
    ASSERT_TRUE(m.MoveCol(2, 4));
    EXPECT_EQ(m.Text(4, 0), "Head");
    EXPECT_EQ(m.Text(4, 3), QString());
    EXPECT_EQ(m.Text(3, 3), QString());
    EXPECT_EQ(m.Text(1, 3), "first");
    // Cell properties stay where they were after the column move as well.
    EXPECT_EQ(m.Cells.GetCell(1, 1)->HAlign, "center");
}

TEST(TableModel, SizesAndHeadings) {
    TTableModel m;
    // Rows are limited to 1 through 500 and columns to at most 10; a refused size leaves the count
    // unchanged at 5.
    EXPECT_FALSE(m.SetRowCount(0));
    EXPECT_FALSE(m.SetRowCount(501));
    EXPECT_FALSE(m.SetColCount(11));
    EXPECT_EQ(m.RowCount(), 5);
    EXPECT_TRUE(m.SetRowCount(500));
    EXPECT_TRUE(m.SetColCount(10));
    // 500 rows of 10 short cells each fit on one line, plus the TABLE and /TABLE lines, giving
    // 502.
    EXPECT_EQ(TableSource(m).size(), 502);
    m.SetText(9, 499, "last");
    EXPECT_EQ(m.Text(9, 499), "last");

    // One row: no heading row, the first column still headings.
    m.SetRowCount(1);
    // With one row there is no heading row, but the first column still counts as headings.
    EXPECT_EQ(m.FixedRows(), 0);
    EXPECT_TRUE(m.IsHeading(0, 0));
    EXPECT_FALSE(m.IsHeading(1, 0));
    m.SetColCount(1);
    // With one column as well, no cell is a heading any longer.
    EXPECT_FALSE(m.IsHeading(0, 0));
}

} // namespace
