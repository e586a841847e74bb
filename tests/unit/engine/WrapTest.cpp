// Cutting paragraphs into display lines and mapping columns, on the store and on its own.

#include "editor/Wrap.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace qed;
using namespace enginetest;

namespace {

// Rebuilds the display lines from the start offsets that wrapParagraph fills in: each line runs
// from its start to the next start, or to the end of the text. For example, "abcd efgh ijkl" at
// width 10 gives starts {0, 10}, which become "abcd efgh " and "ijkl".
std::vector<std::string> lines(const std::string& text, int width, int tab = 8) {
    std::vector<std::uint16_t> starts;
    wrapParagraph(text.data(), std::int32_t(text.size()), width, tab, starts);
    std::vector<std::string> out;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        // The last line has no following start, so it ends at text.size(); an empty text still
        // yields one empty line.
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        out.push_back(text.substr(starts[k], end - starts[k]));
    }
    return out;
}

// Each case fixes where a line may end: after blanks, after a hyphen, after a tab, or by a hard
// cut at the width. Both kMaxInt32 and 0 mean no wrapping at all.
TEST(Wrap, BreakRules) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"blank stays on the upper line", "abcd efgh ijkl", 10, {"abcd efgh ", "ijkl"}},
        {"hyphen just past the column stays up",
         "abcdefghij-klmnop",
         10,
         {"abcdefghij-", "klmnop"}},
        {"hard cut without a blank", "abcdefghijklmno", 10, {"abcdefghij", "klmno"}},
        {"a run of blanks stays up", "abcd efgh    ijkl", 10, {"abcd efgh    ", "ijkl"}},
        {"fits exactly", "abcdefghij", 10, {"abcdefghij"}},
        {"trailing blanks never start a line", "abcdefghij     ", 10, {"abcdefghij     "}},
        {"hyphen inside the line", "ab-cdefghijkl", 10, {"ab-", "cdefghijkl"}},
        {"three lines", "aaaa bbbb cccc dddd eeee", 10, {"aaaa bbbb ", "cccc dddd ", "eeee"}},
        {"empty", "", 10, {""}},
        {"no wrap at the maximum width", "abcd efgh ijkl", kMaxInt32, {"abcd efgh ijkl"}},
        {"no wrap at width 0", "abcd efgh ijkl", 0, {"abcd efgh ijkl"}},
        {"tab counts to the next stop", "\tabcdefgh", 10, {"\t", "abcdefgh"}},
        {"tab as a break", "ab\tcdefghijk", 10, {"ab\t", "cdefghijk"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(c.text, c.width), c.lines) << c.name;
}

// Columns are 1-based and a tab runs to the next multiple of 8 plus one. In "\tab\tc" the first
// tab takes columns 1-8, so 'a' is at 9 and 'b' at 10. The second tab starts at 11 and runs to 16,
// so 'c' is at 17 and the end of the text is at 18.
TEST(Wrap, ColumnsExpandTabs) {
    const std::string t = "\tab\tc";
    struct Case {
        std::int32_t offset, column;
    } cases[] = {{0, 1}, {1, 9}, {2, 10}, {3, 11}, {4, 17}, {5, 18}};
    for (const auto& c : cases) {
        EXPECT_EQ(columnOfOffset(t.data(), 0, c.offset, 8), c.column) << c.offset;
        // offsetOfColumn(text, start, end, column, tab) must invert columnOfOffset for each column
        // that starts a character.
        EXPECT_EQ(offsetOfColumn(t.data(), 0, 5, c.column, 8), c.offset) << c.column;
    }
    // Any column inside a tab's span maps to the tab; past the end, one character per column.
    EXPECT_EQ(offsetOfColumn(t.data(), 0, 5, 5, 8), 0);
    // Column 20 is two past the end column 18, so the result is offset 5 + 2 = 7.
    EXPECT_EQ(offsetOfColumn(t.data(), 0, 5, 20, 8), 7);
}

TEST(Wrap, StoreKeepsLineCountsAndLooksUpLines) {
    TParaList l(nullptr, true);
    l.SetWrapColumn(10);
    fill(l, {"aaaa bbbb cccc dddd", "short", "", "abcdefghijklmnopqrstuvwxy"});
    // The last line of a paragraph has no trailing blank to keep, so "cccc dddd" appears without
    // one; the empty paragraph still counts as a line.
    EXPECT_EQ(l.LineCount(), 2 + 1 + 1 + 3);
    const std::vector<std::string> expect = {"aaaa bbbb ", "cccc dddd",  "short", "",
                                             "abcdefghij", "klmnopqrst", "uvwxy"};
    // Forward, backward and scattered, so that every walking direction of the cache is used.
    std::vector<std::int32_t> order = {1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 4, 1, 7, 2, 6};
    for (std::int32_t line : order) {
        const TLineRef r = l.GetLine(line);
        EXPECT_EQ(std::string(r.Text, std::size_t(r.Length)), expect[std::size_t(line - 1)])
            << line;
    }
    // A line past the last one gives an empty reference with no node.
    EXPECT_EQ(l.GetLine(8).Length, 0);
    EXPECT_EQ(l.GetLine(8).Node, nullptr);
    EXPECT_EQ(l.LineToPara(6), (TParaPos{4, 2}));
    EXPECT_EQ(l.ParaPosToLineCol(4, 13), (TParaPos{6, 3}));
    EXPECT_EQ(l.ParaPosToLineCol(1, 11), (TParaPos{2, 1}));
    EXPECT_EQ(l.DisplayToPara(6, 3), (TParaPos{4, 13}));
    EXPECT_EQ(l.ParaToDisplay(4, 13), (TParaPos{6, 3}));
}

// RecordingView counts full repositions and busy signals, so the test can tell a real rewrap from
// a call that sets a value it already has.
TEST(Wrap, FullRewrapOnlyWhenASettingReallyChanges) {
    RecordingView v;
    TParaList l(&v, false);
    std::string big(20000, 'x');
    for (int i = 100; i < 20000; i += 100)
        big[std::size_t(i)] = ' ';
    fill(l, {big});
    EXPECT_EQ(l.LineCount(), 1);
    l.SetWrapColumn(50); // word wrap is off: nothing to do
    EXPECT_EQ(v.repositions, 0);
    l.SetWordWrap(true);
    EXPECT_EQ(v.repositions, 1);
    EXPECT_EQ(v.busy, 1); // over 10000 bytes: the hourglass
    EXPECT_EQ(l.LineCount(), 400);
    // These repeat the current width and tab size, so the count of repositions must stay at 1.
    l.SetWrapColumn(50);
    l.SetTabSize(8);
    EXPECT_EQ(v.repositions, 1);
    l.SetTabSize(4);
    EXPECT_EQ(v.repositions, 2);
    l.SetWordWrap(false);
    EXPECT_EQ(l.LineCount(), 1);
}

TEST(Wrap, AnEditReportsTheLinesItChanged) {
    TParaList l(nullptr, true);
    l.SetWrapColumn(10);
    fill(l, {"top", "aaaa bbbb cccc dddd eeee", "bottom"});
    // paragraph 2 is lines 2..4; typing in its last line changes that line only
    l.InsertChars(2, 22, 1, "x");
    EXPECT_EQ(l.FirstChangedLine(), 4);
    EXPECT_EQ(l.LastChangedLine(), 4);
    // a word that no longer fits moves down: the line count changes, so everything below
    l.InsertChars(2, 1, 10, "zzzzzzzzz ");
    EXPECT_EQ(l.FirstChangedLine(), 2);
    EXPECT_EQ(l.LastChangedLine(), kMaxInt32);
}

} // namespace

namespace {

// Far lookups go through checkpoints that edits must keep right: check random lookups against
// a walk from the top after every kind of edit, on a text long enough to have many of them.
TEST(Wrap, FarLookupsStayRightThroughEdits) {
    // A fixed seed makes every failing round reproducible.
    std::mt19937 rng(3);
    TParaList l(nullptr, true);
    l.SetWrapColumn(10);
    for (int i = 0; i < 3000; ++i) {
        const std::string s(std::size_t(rng() % 35), char('a' + i % 26));
        std::string words = s;
        // A blank at every fifth byte makes four-letter words, and a length of up to 34 gives
        // paragraphs of several lines.
        for (std::size_t k = 4; k < words.size(); k += 5)
            words[k] = ' ';
        l.AppendPara(words.data(), std::int32_t(words.size()));
    }
    for (int round = 0; round < 300; ++round) {
        const std::int32_t p = std::int32_t(rng() % std::uint32_t(l.ParaCount())) + 1;
        switch (round % 4) {
        case 0: {
            std::int32_t a = p, b = 1;
            l.InsertText(a, b, "new\r\nlines here and there\r\n");
            break;
        }
        case 1:
            // std::min keeps the end paragraph inside the list near the bottom.
            l.DeleteRegion(p, 1, std::min(p + 3, l.ParaCount()), 1);
            break;
        case 2:
            l.InsertChars(p, 1, 12, "wider words ");
            break;
        default:
            l.DeleteChars(p, 1, 6);
            break;
        }
        // The truth, walking from the top one paragraph at a time.
        std::vector<std::string> lines;
        std::vector<std::uint16_t> starts;
        const Paras all = paras(l);
        for (const std::string& s : all) {
            // The width of 10 and the tab size of 8 must match what the store wraps with, or the
            // reference lines would differ.
            wrapParagraph(s.data(), std::int32_t(s.size()), 10, 8, starts);
            for (std::size_t k = 0; k < starts.size(); ++k)
                lines.push_back(s.substr(
                    starts[k], (k + 1 < starts.size() ? starts[k + 1] : s.size()) - starts[k]));
        }
        // The total line count is checked before any probe, so a bad count fails before the
        // lookups.
        ASSERT_EQ(l.LineCount(), std::int32_t(lines.size()));
        for (int probe = 0; probe < 20; ++probe) {
            const std::int32_t q = std::int32_t(rng() % all.size()) + 1;
            ASSERT_EQ(std::string(l.GetPara(q)->chars()), all[std::size_t(q - 1)])
                << "round " << round;
            const std::int32_t line = std::int32_t(rng() % lines.size()) + 1;
            const TLineRef r = l.GetLine(line);
            ASSERT_EQ(std::string(r.Text, std::size_t(r.Length)), lines[std::size_t(line - 1)])
                << "round " << round << " line " << line;
        }
    }
}

} // namespace
