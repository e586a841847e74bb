// The HTML editor's colouring painter, read back cell by cell from a recording canvas.

#include "EngineTestSupport.h"
#include "editor/HtmlEditor.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>

using namespace qed;

namespace {

constexpr int kMargin = 15, kCw = 8, kLh = 16;
constexpr TQedColor N = clBlack, T = clNavy, E = clRed, Q = clGreen;

struct Cell {
    char ch = 0;
    TQedColor text = 0, back = 0;
    bool bold = false;
    bool drawn = false;
};

class RecordingCanvas : public TQedCanvas {
public:
    std::map<std::pair<int, int>, Cell> cells; // (row from 0, column from 1), inside the box
    std::vector<std::pair<int, int>> marks;
    int fills = 0;
    // The box painted, whose sides the canvas keeps to as a painter on the screen does; cells
    // drawn beside it are only counted.
    TQedRect box{0, 0, 1 << 20, 1 << 20};
    std::vector<std::pair<int, int>> beside;
    void FillRect(int x, int y, int w, int h, TQedColor color) override {
        ++fills;
        for (int cy = y; cy < y + h; cy += kLh)
            for (int cx = x; cx < x + w; cx += kCw)
                if (cx >= kMargin) cells[{cy / kLh, (cx - kMargin) / kCw + 1}] = {' ', 0, color};
    }
    void DrawChars(int x, int y, const char* s, int n, int, TQedColor text, TQedColor back,
                   bool bold) override {
        for (int i = 0; i < n; ++i) {
            const int cx = x + i * kCw;
            const std::pair<int, int> at{y / kLh, (cx - kMargin) / kCw + 1};
            if (cx >= box.Left && cx + kCw <= box.Right)
                cells[at] = {s[i], text, back, bold, true};
            else
                beside.push_back(at);
        }
    }
    void DrawBookmark(int n, int, int y) override { marks.emplace_back(n, y / kLh); }

    // One letter per drawn cell: its colour (N, T, E, Q, S for the selection text colour,
    // G for grey), lower case when not bold; "." for a cell not drawn.
    std::string Colours(int row, int cols) {
        std::string s;
        for (int c = 1; c <= cols; ++c) {
            const Cell& k = cells[{row, c}];
            if (!k.drawn) {
                s += '.';
                continue;
            }
            char l = k.text == N                 ? 'N'
                     : k.text == T               ? 'T'
                     : k.text == E               ? 'E'
                     : k.text == Q               ? 'Q'
                     : k.text == clHighlightText ? 'S'
                     : k.text == clGrayText      ? 'G'
                                                 : '?';
            s += k.bold ? l : char(l + 32);
        }
        return s;
    }
    std::string Backs(int row, int cols) {
        std::string s;
        for (int c = 1; c <= cols; ++c)
            s += cells[{row, c}].back == clHighlight ? '#' : '.';
        return s;
    }
};

struct HtmlRig {
    enginetest::RecordingHost host;
    TQedHtmlEditor ed;
    explicit HtmlRig(const std::string& text) {
        ed.SetHost(&host);
        ed.SetFontMetrics(kCw, kLh);
        ed.SetClientSize(kMargin + 30 * kCw + 15, 5 * kLh); // 30 columns, 5 rows
        ed.SetColors(N, T, E, Q);
        ed.SetFocused(true);
        std::string crlf;
        for (char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        ed.InsertString(crlf);
        ed.SetCaretPosition(1, 1);
    }
    RecordingCanvas Paint(TQedRect clip = {0, 0, kMargin + 30 * kCw + 15, 5 * kLh}) {
        RecordingCanvas c;
        c.box = clip;
        ed.Paint(c, clip);
        return c;
    }
};

struct PaintCase {
    const char* name;
    const char* text;
    std::vector<const char*> colours; // rows from the top
};

void PrintTo(const PaintCase& c, std::ostream* os) {
    *os << c.name;
}

class Colouring : public testing::TestWithParam<PaintCase> {};

TEST_P(Colouring, PaintsEachCellAsTheTableSays) {
    const PaintCase& c = GetParam();
    HtmlRig rig(c.text);
    RecordingCanvas canvas = rig.Paint();
    for (std::size_t row = 0; row < c.colours.size(); ++row) {
        const int cols = int(std::strlen(c.colours[row]));
        EXPECT_EQ(canvas.Colours(int(row), cols), c.colours[row]) << "row " << row;
    }
}

const PaintCase kPaintCases[] = {
    // The opening quote is drawn before bold goes off; the closing one before it comes back.
    {"AnchorWithQuotedHref", "<A HREF=\"x.htm\">link</A>", {"TTTTTTTNQqqqqqqTnnnnTTTT"}},
    {"EntityUpToTheSemicolon", "a &amp; b", {"nneeeeenn"}},
    {"AmpersandWithoutSemicolonKeepsEntityColour", "a & b\nnext", {"nneee", "eeee"}},
    {"TagAcrossRowsPaintedTogether", "<A\nHREF=x>z", {"TT", "TTTTNTTn"}},
    {"QuotesOutsideTagsColourToo", "say \"hi\" ok", {"nnnnqqqqttt"}},
    {"EqualsOutsideATag", "a=b", {"nnt"}},
    {"UnquotedAttribute", "<P ALIGN=center>", {"TTTTTTTTNTTTTTTT"}},
};

INSTANTIATE_TEST_SUITE_P(Html, Colouring, testing::ValuesIn(kPaintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HtmlPaint, ARowLooksTheSameWhateverPartIsRepainted) {
    HtmlRig rig("<A\nHREF=x>z");
    // The second row alone starts inside the tag the first row opened.
    RecordingCanvas canvas = rig.Paint({0, kLh, kMargin + 30 * kCw, 2 * kLh});
    EXPECT_EQ(canvas.Colours(1, 8), "TTTTNTTn");
    EXPECT_EQ(canvas.Colours(0, 2), "..");
    // Characters that are not drawn count too: past the clip on the right ...
    HtmlRig clipped("abc<de\nxyz");
    RecordingCanvas c1 = clipped.Paint({0, 0, kMargin + 3 * kCw, 2 * kLh});
    EXPECT_EQ(c1.Colours(0, 6), "nnn...");
    EXPECT_EQ(c1.Colours(1, 3), "TTT");
    // The characters just beside the box are drawn for what of their glyphs reaches in, and
    // no further ones.
    EXPECT_EQ(c1.beside, (std::vector<std::pair<int, int>>{{0, 4}}));
    RecordingCanvas mid = clipped.Paint({kMargin + 2 * kCw, 0, kMargin + 4 * kCw, kLh});
    EXPECT_EQ(mid.Colours(0, 6), "..nT..");
    EXPECT_EQ(mid.beside, (std::vector<std::pair<int, int>>{{0, 2}, {0, 5}}));
    // ... and scrolled off on the left.
    HtmlRig scrolled(std::string(40, ' ') + "<abc>def");
    scrolled.ed.SetCaretPosition(1, 49);
    ASSERT_GT(scrolled.ed.HorzOffset(), 0);
    const std::int32_t off = scrolled.ed.HorzOffset();
    scrolled.ed.ScrollBy(41 - off, 0); // "<" now lies just left of the window
    RecordingCanvas c2 = scrolled.Paint();
    EXPECT_EQ(c2.Colours(0, 7), "TTTTnnn");
}

TEST(HtmlPaint, TypingOnACommentRowKeepsItsColours) {
    HtmlRig rig("<!-- a comment\nthat goes on -->\nafter");
    const TQedRect row2{0, kLh, kMargin + 30 * kCw, 2 * kLh};
    EXPECT_EQ(rig.Paint().Colours(1, 16), "TTTTTTTTTTTTTTTT");
    // Typing on the second row repaints that row alone: it stays inside the comment.
    rig.ed.SetCaretPosition(2, 5);
    rig.ed.ExecuteCommand(ccChar, 'X');
    EXPECT_EQ(rig.Paint(row2).Colours(1, 17), "TTTTTTTTTTTTTTTTT");
    // A change above moves the state of the rows below: closing the tag on the first row.
    rig.ed.SetCaretPosition(1, 5);
    rig.ed.ExecuteCommand(ccChar, '>');
    EXPECT_EQ(rig.Paint(row2).Colours(1, 5), "nnnnn");
    EXPECT_EQ(rig.Paint({0, 2 * kLh, kMargin + 30 * kCw, 3 * kLh}).Colours(2, 5), "nnnnn");
}

TEST(HtmlPaint, APartialRowUnderTheLastFullOneIsPainted) {
    HtmlRig rig("1\n2\n3\n4\n5\n6\n7");
    rig.ed.SetClientSize(kMargin + 30 * kCw + 15, 5 * kLh + 8); // five rows and a half
    ASSERT_EQ(rig.ed.VisibleRows(), 5);
    // A clip that ends with the full rows still paints the half row below them.
    RecordingCanvas c = rig.Paint({0, 0, kMargin + 30 * kCw, 5 * kLh});
    EXPECT_EQ(c.Colours(4, 1), "n");
    EXPECT_EQ(c.Colours(5, 1), "n");
    EXPECT_EQ((c.cells[{5, 1}].ch), '6');
}

TEST(HtmlPaint, SelectionSpans) {
    HtmlRig rig("<B>bold</B> &amp;\nnext");
    rig.ed.SetSelection(1, 2, 1, 6, true); // "B>bo"
    RecordingCanvas c = rig.Paint();
    EXPECT_EQ(c.Colours(0, 11), "TTTssnnTTTT");
    EXPECT_EQ(c.Backs(0, 11), ".####......");
    // A span that starts inside an entity keeps the entity colour; after ";" the next row's
    // span starts in the selection text colour.
    rig.ed.SetSelection(1, 15, 2, 3, true); // "mp;" and on into the next row
    RecordingCanvas d = rig.Paint();
    EXPECT_EQ(d.Colours(0, 17), "TTTnnnnTTTTneeeee");
    EXPECT_EQ(d.Backs(0, 17), "..............###");
    EXPECT_EQ(d.Colours(1, 4), "ssnn");
    EXPECT_EQ(d.Backs(1, 4), "##..");
}

TEST(HtmlPaint, DisabledHiddenSuspendedAndPastTheEnd) {
    HtmlRig rig("x<b>\ny");
    rig.ed.SetSelection(1, 1, 1, 2, true);
    rig.ed.Enabled = false;
    RecordingCanvas c = rig.Paint();
    EXPECT_EQ(c.Colours(0, 4), "gTTT");
    EXPECT_EQ(c.Backs(0, 4), "....");
    rig.ed.Enabled = true;
    rig.ed.SetFocused(false);
    EXPECT_EQ(rig.Paint().Backs(0, 4), "....");
    rig.ed.SetHideSelection(false);
    EXPECT_EQ(rig.Paint().Backs(0, 4), "#...");

    rig.ed.SetMarkerAt(4, 2, 1);
    RecordingCanvas m = rig.Paint();
    EXPECT_EQ(m.marks, (std::vector<std::pair<int, int>>{{4, 1}}));
    EXPECT_EQ(m.Colours(2, 3), "..."); // past the end: background only
    EXPECT_EQ((m.cells[{2, 1}].back), clWindow);

    rig.ed.PaintSuspended = true;
    RecordingCanvas none = rig.Paint();
    EXPECT_EQ(none.fills, 0);
    EXPECT_TRUE(none.cells.empty());
}

} // namespace
