// Cutting paragraphs into display lines and mapping columns, on the store and on its own.

#include "EngineTestSupport.h"
#include "editor/Wrap.h"

#include <gtest/gtest.h>

using namespace qed;
using namespace enginetest;

namespace {

std::vector<std::string> lines(const std::string& text, int width, int tab = 8)
{
    std::vector<std::uint16_t> starts;
    wrapParagraph(text.data(), std::int32_t(text.size()), width, tab, starts);
    std::vector<std::string> out;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        out.push_back(text.substr(starts[k], end - starts[k]));
    }
    return out;
}

TEST(Wrap, BreakRules)
{
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"blank stays on the upper line", "abcd efgh ijkl", 10, {"abcd efgh ", "ijkl"}},
        {"hyphen just past the column stays up", "abcdefghij-klmnop", 10, {"abcdefghij-", "klmnop"}},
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
    for (const auto& c : cases) EXPECT_EQ(lines(c.text, c.width), c.lines) << c.name;
}

TEST(Wrap, ColumnsExpandTabs)
{
    const std::string t = "\tab\tc";
    struct Case {
        std::int32_t offset, column;
    } cases[] = {{0, 1}, {1, 9}, {2, 10}, {3, 11}, {4, 17}, {5, 18}};
    for (const auto& c : cases) {
        EXPECT_EQ(columnOfOffset(t.data(), 0, c.offset, 8), c.column) << c.offset;
        EXPECT_EQ(offsetOfColumn(t.data(), 0, 5, c.column, 8), c.offset) << c.column;
    }
    // Any column inside a tab's span maps to the tab; past the end, one character per column.
    EXPECT_EQ(offsetOfColumn(t.data(), 0, 5, 5, 8), 0);
    EXPECT_EQ(offsetOfColumn(t.data(), 0, 5, 20, 8), 7);
}

TEST(Wrap, StoreKeepsLineCountsAndLooksUpLines)
{
    TParaList l(nullptr, true);
    l.SetWrapColumn(10);
    fill(l, {"aaaa bbbb cccc dddd", "short", "", "abcdefghijklmnopqrstuvwxy"});
    EXPECT_EQ(l.LineCount(), 2 + 1 + 1 + 3);
    const std::vector<std::string> expect = {"aaaa bbbb ", "cccc dddd", "short", "",
                                             "abcdefghij", "klmnopqrst", "uvwxy"};
    // Forward, backward and scattered, so that every walking direction of the cache is used.
    std::vector<std::int32_t> order = {1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 4, 1, 7, 2, 6};
    for (std::int32_t line : order) {
        const TLineRef r = l.GetLine(line);
        EXPECT_EQ(std::string(r.Text, std::size_t(r.Length)), expect[std::size_t(line - 1)])
            << line;
    }
    EXPECT_EQ(l.GetLine(8).Length, 0);
    EXPECT_EQ(l.GetLine(8).Node, nullptr);
    EXPECT_EQ(l.LineToPara(6), (TParaPos{4, 2}));
    EXPECT_EQ(l.ParaPosToLineCol(4, 13), (TParaPos{6, 3}));
    EXPECT_EQ(l.ParaPosToLineCol(1, 11), (TParaPos{2, 1}));
    EXPECT_EQ(l.DisplayToPara(6, 3), (TParaPos{4, 13}));
    EXPECT_EQ(l.ParaToDisplay(4, 13), (TParaPos{6, 3}));
}

TEST(Wrap, FullRewrapOnlyWhenASettingReallyChanges)
{
    RecordingView v;
    TParaList l(&v, false);
    std::string big(20000, 'x');
    for (int i = 100; i < 20000; i += 100) big[std::size_t(i)] = ' ';
    fill(l, {big});
    EXPECT_EQ(l.LineCount(), 1);
    l.SetWrapColumn(50); // word wrap is off: nothing to do
    EXPECT_EQ(v.repositions, 0);
    l.SetWordWrap(true);
    EXPECT_EQ(v.repositions, 1);
    EXPECT_EQ(v.busy, 1); // over 10000 bytes: the hourglass
    EXPECT_EQ(l.LineCount(), 400);
    l.SetWrapColumn(50);
    l.SetTabSize(8);
    EXPECT_EQ(v.repositions, 1);
    l.SetTabSize(4);
    EXPECT_EQ(v.repositions, 2);
    l.SetWordWrap(false);
    EXPECT_EQ(l.LineCount(), 1);
}

TEST(Wrap, AnEditReportsTheLinesItChanged)
{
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
