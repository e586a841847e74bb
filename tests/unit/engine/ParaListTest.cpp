// The paragraph store: counts, edits, limits, bookmarks and the views it keeps informed.

#include "EngineTestSupport.h"
#include "editor/Wrap.h"

#include <gtest/gtest.h>

using namespace qed;
using namespace enginetest;

namespace {

TEST(ParaList, NewStoreIsOneEmptyParagraph) {
    TParaList l(nullptr, false);
    EXPECT_EQ(l.ParaCount(), 1);
    EXPECT_EQ(l.LineCount(), 1);
    EXPECT_EQ(l.ByteCount(), 0);
    EXPECT_FALSE(l.Modified());
    for (int b = 0; b < 10; ++b)
        EXPECT_EQ(l.Bookmark(b), TParaPos{});
    EXPECT_EQ(l.GetPara(0), nullptr);
    EXPECT_EQ(l.GetPara(2), nullptr);
    EXPECT_EQ(l.ParaLength(7), 0);
}

// AppendPara builds the text in front of a final empty paragraph, so three lines give four
// paragraphs. Bytes count two per break: 3 + 3 + 5 + 6 = 17, as in "one\r\ntwo\r\nthree\r\n".
TEST(ParaList, LoadingLinesEndsWithAnEmptyParagraph) {
    TParaList l(nullptr, false);
    for (const char* s : {"one", "two", "three"})
        ASSERT_EQ(l.AppendPara(s, std::int32_t(strlen(s))), kOk);
    EXPECT_EQ(paras(l), (Paras{"one", "two", "three", ""}));
    EXPECT_EQ(l.ByteCount(), 3 + 3 + 5 + 6);
    EXPECT_EQ(l.LineCount(), 4);
    EXPECT_EQ(l.UndoBuffer().UndoCount(), 0); // loading is not undoable
}

// AppendLine cuts a file line longer than the limit into pieces. The cut falls after the last
// blank within the limit ("abc def " at 8), or hard at the limit when there is no blank. Every
// piece but the last is marked as continuing.
TEST(ParaList, AppendLineSplitsOverlongLinesAndTrims) {
    struct Case {
        const char* name;
        std::int32_t limit;
        std::string line;
        bool trim;
        Paras result;
        std::vector<bool> continues; // per paragraph: goes on without a line break
    } cases[] = {
        {"trailing blanks dropped", 100, "abc \t ", true, {"abc", ""}, {false, false}},
        {"trailing blanks kept", 100, "abc \t ", false, {"abc \t ", ""}, {false, false}},
        {"cut after the last blank",
         8,
         "abc def ghi",
         false,
         {"abc def ", "ghi", ""},
         {true, false, false}},
        {"cut hard without a blank",
         4,
         "abcdefghij",
         false,
         {"abcd", "efgh", "ij", ""},
         {true, true, false, false}},
        // The blank at a cut lies inside the file line: only the line's end is trimmed.
        {"only the last piece is trimmed",
         8,
         "abc def ghi  ",
         true,
         {"abc def ", "ghi", ""},
         {true, false, false}},
        {"exactly the limit", 3, "abc", false, {"abc", ""}, {false, false}},
        {"empty line", 3, "", true, {"", ""}, {false, false}},
    };
    for (const auto& c : cases) {
        TParaList l(nullptr, false);
        l.SetParaLengthLimit(c.limit);
        ASSERT_EQ(l.AppendLine(c.line.data(), std::int32_t(c.line.size()), c.trim), kOk);
        EXPECT_EQ(paras(l), c.result) << c.name;
        std::vector<bool> continues;
        for (std::int32_t p = 1; p <= l.ParaCount(); ++p)
            continues.push_back(l.Continues(p));
        EXPECT_EQ(continues, c.continues) << c.name;
        // As in the model: two bytes per paragraph break, continuing pieces included, and none
        // after the last. {"abc", ""} gives -2 + 5 + 2 = 5.
        std::int32_t bytes = -2;
        for (const auto& p : c.result)
            bytes += std::int32_t(p.size()) + 2;
        EXPECT_EQ(l.ByteCount(), bytes) << c.name;
    }
}

// InsertText returns the end of the inserted text in para and pos. CRs directly before an LF are
// dropped, a lone CR stays a character, and blanks before an inserted break are trimmed.
TEST(ParaList, InsertTextBreaksLines) {
    struct Case {
        const char* name;
        Paras before;
        std::int32_t para, pos;
        std::string text;
        Paras after;
        TParaPos end;
    } cases[] = {
        {"plain characters", {"abcd"}, 1, 3, "xy", {"abxycd"}, {1, 5}},
        {"CR LF in the middle", {"abcd"}, 1, 3, "x\r\ny", {"abx", "ycd"}, {2, 2}},
        {"CR LF at position 1", {"abcd"}, 1, 1, "\r\n", {"", "abcd"}, {2, 1}},
        {"CRs before LF stripped", {""}, 1, 1, "a\r\r\nb", {"a", "b"}, {2, 2}},
        {"lone CR kept", {""}, 1, 1, "a\rb", {"a\rb"}, {1, 4}},
        {"CR at the very end kept", {"x"}, 1, 2, "a\r", {"xa\r"}, {1, 4}},
        {"LF alone", {"ab"}, 1, 2, "1\n2\n3", {"a1", "2", "3b"}, {3, 2}},
        {"blank before the break trimmed", {"ab  cd"}, 1, 5, "\r\n", {"ab", "cd"}, {2, 1}},
        {"padding past the end", {"ab"}, 1, 5, "x", {"ab  x"}, {1, 6}},
        {"lines at position 1 become new paragraphs",
         {"z"},
         1,
         1,
         "a\r\nb\r\n",
         {"a", "b", "z"},
         {3, 1}},
        {"into the second paragraph", {"a", "bc"}, 2, 2, "\r\n", {"a", "b", "c"}, {3, 1}},
    };
    for (const auto& c : cases) {
        TParaList l(nullptr, false);
        fill(l, c.before);
        std::int32_t para = c.para, pos = c.pos;
        ASSERT_EQ(l.InsertText(para, pos, c.text.c_str()), kOk) << c.name;
        EXPECT_EQ(paras(l), c.after) << c.name;
        EXPECT_EQ((TParaPos{para, pos}), c.end) << c.name;
        EXPECT_TRUE(l.Modified());
        // One undo takes the whole insertion back.
        TParaPos caret;
        // One Undo restores the text and clears Modified, however many paragraphs the insertion
        // made.
        EXPECT_TRUE(l.Undo(caret));
        EXPECT_EQ(paras(l), c.before) << c.name;
        EXPECT_FALSE(l.Modified()) << c.name;
    }
}

// Each limit has its own error code, and each refused edit leaves the text as it was.
TEST(ParaList, LimitsRefuseGrowthWithTheirCodes) {
    {
        TParaList l(nullptr, false);
        fill(l, {"a", "b"});
        l.SetParaLimit(2);
        std::int32_t indent = 0;
        // Two paragraphs under a limit of 2: the split would make a third.
        EXPECT_EQ(l.SplitPara(1, 2, true, indent, 8), kErrTooManyParas);
        EXPECT_EQ(paras(l), (Paras{"a", "b"}));
    }
    {
        TParaList l(nullptr, false);
        fill(l, {"a", ""}); // an empty last paragraph allows one more
        l.SetParaLimit(2);
        std::int32_t para = 1, pos = 2;
        EXPECT_EQ(l.InsertText(para, pos, "\r\n"), kOk);
        EXPECT_EQ(l.ParaCount(), 3);
        para = 1, pos = 2;
        // The one extra paragraph is used up, so the same insertion is now refused.
        EXPECT_EQ(l.InsertText(para, pos, "\r\n"), kErrTooManyParas);
        EXPECT_EQ(l.ParaCount(), 3);
    }
    {
        TParaList l(nullptr, false);
        fill(l, {"abc"});
        // Byte limit 5: "xy" brings "abc" to exactly 5, so any further character is refused, and
        // so is an appended paragraph.
        l.SetByteLimit(5);
        EXPECT_EQ(l.InsertChars(1, 1, 2, "xy"), kOk);
        EXPECT_EQ(l.InsertChars(1, 1, 1, "z"), kErrTextTooLarge);
        EXPECT_EQ(l.AppendPara("q", 1), kErrTextTooLarge);
        EXPECT_EQ(paras(l), (Paras{"xyabc"}));
    }
    {
        TParaList l(nullptr, false);
        fill(l, {"abc"});
        // Length limit 4. Inserting at 7 in "abcd" needs two blanks of padding, 7 characters in
        // all. Replacing one character with two would reach 5, while replacing two with one
        // shrinks "abcd" to "zcd".
        l.SetParaLengthLimit(4);
        EXPECT_EQ(l.InsertChars(1, 4, 1, "d"), kOk);
        EXPECT_EQ(l.InsertChars(1, 1, 1, "e"), kErrParaTooLarge);
        EXPECT_EQ(l.InsertChars(1, 7, 1, "e"), kErrParaTooLarge); // padding counts
        EXPECT_EQ(l.ReplaceChars(1, 1, 1, "xy", 2), kErrParaTooLarge);
        EXPECT_EQ(l.ReplaceChars(1, 1, 2, "z", 1), kOk);
        EXPECT_EQ(paras(l), (Paras{"zcd"}));
    }
    {
        TParaList l(nullptr, false);
        fill(l, {"abc", "defg", "hi"});
        // Length limit 6. "abc" plus "defg" makes 7, both by a join and by the region deletion
        // that would join them, while "defg" plus "hi" makes exactly 6.
        l.SetParaLengthLimit(6);
        EXPECT_EQ(l.JoinParas(1, 4), kErrCannotJoin);
        EXPECT_EQ(l.DeleteRegion(1, 4, 2, 1), kErrCannotJoin);
        EXPECT_EQ(paras(l), (Paras{"abc", "defg", "hi"}));
        EXPECT_EQ(l.JoinParas(2, 5), kOk);
        EXPECT_EQ(paras(l), (Paras{"abc", "defghi"}));
    }
    // Codes 263 to 268 have messages of their own. Any other code, such as 1 or 999, gives the
    // unknown-error text.
    const std::pair<ErrorCode, const char*> messages[] = {
        {263, "insufficient memory for requested operation"},
        {264, "Region is too large (> 64K)"},
        {265, "Current operation will exceed the maximum number of allowed paragraphs"},
        {266, "Cannot join paragraphs. New paragraph size exceeds maximum paragraph size"},
        {267, "Current operation will exceed the maximum editor text size"},
        {268, "Current operation will exceed the maximum paragraph size"},
        {999, "Unknown Error condition"},
        {1, "Unknown Error condition"},
    };
    for (const auto& [code, text] : messages)
        EXPECT_STREQ(ErrorMessage(code), text) << code;
}

// Each edit starts from "abc", "defg", "hij" and must give the listed text and byte count. A full
// undo must then bring back the start, and a full redo the result.
TEST(ParaList, EditsAndTheirByteCounts) {
    struct Case {
        const char* name;
        std::function<ErrorCode(TParaList&)> edit;
        Paras after;
    } cases[] = {
        {"delete clipped to the end",
         [](TParaList& l) { return l.DeleteChars(1, 3, 99); },
         {"ab", "defg", "hij"}},
        {"delete past the end does nothing",
         [](TParaList& l) { return l.DeleteChars(1, 9, 1); },
         {"abc", "defg", "hij"}},
        {"split with indent",
         [](TParaList& l) {
             // Indent 10 with TABs of 4 becomes two TABs and two blanks in front of the tail "fg".
             std::int32_t i = 10;
             return l.SplitPara(2, 3, true, i, 4);
         },
         {"abc", "de", "\t\t  fg", "hij"}},
        {"split with spaces only",
         [](TParaList& l) {
             std::int32_t i = 3;
             return l.SplitPara(2, 3, true, i, 0);
         },
         {"abc", "de", "   fg", "hij"}},
        {"split at position 1",
         [](TParaList& l) {
             // At position 1 the indent is ignored: only an empty paragraph appears before "defg".
             std::int32_t i = 4;
             return l.SplitPara(2, 1, true, i, 8);
         },
         {"abc", "", "defg", "hij"}},
        {"split past the end",
         [](TParaList& l) {
             // A position past the end splits off an empty paragraph.
             std::int32_t i = 0;
             return l.SplitPara(1, 20, true, i, 8);
         },
         {"abc", "", "defg", "hij"}},
        {"join at the end", [](TParaList& l) { return l.JoinParas(1, 4); }, {"abcdefg", "hij"}},
        {"join past the end pads",
         [](TParaList& l) { return l.JoinParas(1, 6); },
         {"abc  defg", "hij"}},
        {"join at 1 removes the paragraph",
         [](TParaList& l) { return l.JoinParas(1, 1); },
         {"defg", "hij"}},
        {"join of the last does nothing",
         [](TParaList& l) { return l.JoinParas(3, 4); },
         {"abc", "defg", "hij"}},
        {"region within a paragraph",
         [](TParaList& l) { return l.DeleteRegion(2, 2, 2, 4); },
         {"abc", "dg", "hij"}},
        {"region over paragraphs",
         [](TParaList& l) { return l.DeleteRegion(1, 2, 3, 2); },
         {"aij"}},
        {"whole paragraphs", [](TParaList& l) { return l.DeleteRegion(1, 1, 3, 1); }, {"hij"}},
        {"region to the start of a paragraph",
         [](TParaList& l) { return l.DeleteRegion(1, 4, 2, 1); },
         {"abcdefg", "hij"}},
        {"region from column 1",
         [](TParaList& l) { return l.DeleteRegion(1, 1, 2, 3); },
         {"fg", "hij"}},
        {"reversed region does nothing",
         [](TParaList& l) { return l.DeleteRegion(2, 1, 1, 2); },
         {"abc", "defg", "hij"}},
        {"replace shorter",
         [](TParaList& l) { return l.ReplaceChars(2, 2, 2, "X", 1); },
         {"abc", "dXg", "hij"}},
        {"replace past the end pads",
         [](TParaList& l) { return l.ReplaceChars(1, 5, 1, "X", 1); },
         {"abc X", "defg", "hij"}},
    };
    for (const auto& c : cases) {
        TParaList l(nullptr, false);
        fill(l, {"abc", "defg", "hij"});
        ASSERT_EQ(c.edit(l), kOk) << c.name;
        EXPECT_EQ(paras(l), c.after) << c.name;
        std::int32_t bytes = -2;
        for (const auto& p : c.after)
            bytes += std::int32_t(p.size()) + 2;
        EXPECT_EQ(l.ByteCount(), bytes) << c.name;
        EXPECT_EQ(l.ParaCount(), std::int32_t(c.after.size())) << c.name;
        TParaPos caret;
        // Undo until nothing is left, then redo until nothing is left.
        while (l.Undo(caret)) {
        }
        EXPECT_EQ(paras(l), (Paras{"abc", "defg", "hij"})) << c.name;
        while (l.Redo(caret)) {
        }
        EXPECT_EQ(paras(l), c.after) << c.name;
    }
}

// Bookmarks in removed text are cleared, while view positions move to a valid place nearby.
// Deleting two characters at 2,2 clears a bookmark at 2,3 and puts the view on 2,2.
TEST(ParaList, BookmarksFollowEditsAndViewsClamp) {
    struct Case {
        const char* name;
        std::function<void(TParaList&)> edit;
        TParaPos mark, bookmarkAfter, viewAfter;
    } cases[] = {
        {"inside a deletion", [](TParaList& l) { l.DeleteChars(2, 2, 2); }, {2, 3}, {}, {2, 2}},
        {"after a deletion", [](TParaList& l) { l.DeleteChars(2, 2, 2); }, {2, 4}, {2, 2}, {2, 2}},
        {"before a deletion", [](TParaList& l) { l.DeleteChars(2, 2, 2); }, {2, 1}, {2, 1}, {2, 1}},
        {"at an insertion",
         [](TParaList& l) { l.InsertChars(2, 2, 3, "xyz"); },
         {2, 2},
         {2, 5},
         {2, 5}},
        {"paragraph deleted", [](TParaList& l) { l.DeleteRegion(2, 1, 3, 1); }, {2, 3}, {}, {2, 1}},
        {"below a deleted paragraph",
         [](TParaList& l) { l.DeleteRegion(1, 1, 2, 1); },
         {3, 2},
         {2, 2},
         {2, 2}},
        {"tail of a split",
         [](TParaList& l) {
             // "defg" split at 3 with indent 2: the tail "fg" gets two blanks, so position 4
             // becomes 4 - 2 + 2 = 4 in paragraph 3.
             std::int32_t i = 2;
             l.SplitPara(2, 3, true, i, 0);
         },
         {2, 4},
         {3, 4},
         {3, 4}},
        {"below a split",
         [](TParaList& l) {
             std::int32_t i = 0;
             l.SplitPara(1, 2, true, i, 0);
         },
         {3, 1},
         {4, 1},
         {4, 1}},
        {"joined paragraph", [](TParaList& l) { l.JoinParas(1, 4); }, {2, 2}, {1, 5}, {1, 5}},
        {"below a join", [](TParaList& l) { l.JoinParas(1, 4); }, {3, 2}, {2, 2}, {2, 2}},
        {"region across paragraphs",
         [](TParaList& l) { l.DeleteRegion(1, 2, 2, 3); },
         {2, 4},
         {1, 3},
         {1, 3}},
    };
    // Besides moving the bookmark and the view, each edit must report at least one changed line
    // range.
    for (const auto& c : cases) {
        RecordingView v;
        TParaList l(&v, false);
        fill(l, {"abc", "defg", "hij"});
        l.SetBookmarkAt(3, c.mark);
        v.positions = {c.mark};
        c.edit(l);
        EXPECT_EQ(l.Bookmark(3), c.bookmarkAfter) << c.name;
        EXPECT_EQ(v.positions[0], c.viewAfter) << c.name;
        EXPECT_FALSE(v.changes.empty()) << c.name;
    }
}

TEST(ParaList, BookmarksFromDisplayPositions) {
    TParaList l(nullptr, true);
    l.SetWrapColumn(10);
    fill(l, {"aaaa bbbb cccc", "\tx"});
    l.SetBookmark(0, 2, 3); // line 2 is "cccc" of paragraph 1
    EXPECT_EQ(l.Bookmark(0), (TParaPos{1, 13}));
    l.SetBookmark(1, 3, 9); // after the TAB
    EXPECT_EQ(l.Bookmark(1), (TParaPos{2, 2}));
    l.SetBookmark(10, 1, 1); // ignored
    EXPECT_EQ(l.Bookmark(10), TParaPos{});
}

// Each view joined to a ring hears every change as a line range. One that has left hears nothing,
// while the others get their second report.
TEST(ParaList, ViewsInARingAllHearOfChanges) {
    RecordingView a, b, c;
    b.JoinRing(a);
    c.JoinRing(a);
    TParaList l(&a, false);
    fill(l, {"one", "two"});
    for (auto* v : {&a, &b, &c})
        v->changes.clear();
    l.InsertChars(2, 1, 1, "x");
    for (auto* v : {&a, &b, &c})
        EXPECT_EQ(v->changes, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 2}}));
    b.LeaveRing();
    b.changes.clear();
    l.DeleteChars(2, 1, 1);
    EXPECT_TRUE(b.changes.empty());
    EXPECT_EQ(a.changes.size(), 2u);
    EXPECT_EQ(c.changes.size(), 2u);
}

// 100000 appended lines plus the final empty paragraph, so paragraph p holds the number p - 1.
// LookupSteps counts the steps of paragraph walks, and the bound below is four million.
TEST(ParaList, LookupsOnALongTextWalkFromTheNearestEnd) {
    TParaList l(nullptr, false);
    for (int i = 0; i < 100000; ++i) {
        const std::string s = std::to_string(i);
        l.AppendPara(s.data(), std::int32_t(s.size()));
    }
    // Alternating between both ends: each lookup walks from the nearer end, a few thousand
    // steps in all, where walks from the first paragraph would take about a hundred million.
    std::uint64_t before = l.LookupSteps();
    for (int rep = 0; rep < 2000; ++rep) {
        // Odd reps ask near the end and even ones near the start: rep 1 asks for paragraph 99999,
        // rep 2 for paragraph 3.
        const std::int32_t p = (rep % 2) ? 100000 - rep : rep + 1;
        ASSERT_EQ(std::string(l.GetPara(p)->chars()), std::to_string(p - 1));
    }
    EXPECT_LT(l.LookupSteps() - before, 2000u * 2000u);
    EXPECT_EQ(std::string(l.GetLine(50000).Text), "49999");
    // So also right after an edit at the top, which leaves nothing known further down.
    before = l.LookupSteps();
    for (int rep = 0; rep < 500; ++rep) {
        std::int32_t para = 1, pos = 1;
        // Each insertion at 1,1 is a whole line, so it adds a paragraph "x" at the top and pushes
        // all the others down one.
        l.InsertText(para, pos, "x\r\n");
        // ParaCount() - 1 - rep is 100001 on every rep, and that paragraph holds a different
        // original line after each insertion. After the first insertion it is the old paragraph
        // 100000, "99999".
        ASSERT_EQ(std::string(l.GetPara(l.ParaCount() - 1 - rep)->chars()),
                  std::to_string(99999 - rep));
    }
    EXPECT_LT(l.LookupSteps() - before, 500u * 2000u);
}

} // namespace

// A 40000-character line at position 1 is refused and the text stays untouched, while one of
// exactly 32767, the default limit, fits.
TEST(ParaList, EveryInsertionKeepsTheParagraphLengthLimit) {
    // A whole line inserted at the start of a paragraph becomes a paragraph of its own: it is
    // checked like any other.
    TParaList l(nullptr, false);
    fill(l, {"ab"});
    std::int32_t para = 1, pos = 1;
    const std::string line = std::string(40000, 'z') + "\r\n";
    EXPECT_EQ(l.InsertText(para, pos, line.c_str()), kErrParaTooLarge);
    EXPECT_EQ(paras(l), Paras{"ab"});
    para = 1, pos = 1;
    const std::string fits = std::string(32767, 'z') + "\r\n";
    EXPECT_EQ(l.InsertText(para, pos, fits.c_str()), kOk);
    EXPECT_EQ(l.ParaLength(1), 32767);
}

// A paragraph brought back by undo takes its line starts from the wrap settings in force at undo
// time. With wrap turned off it is one line starting at 0; otherwise it is the wrap of its 100
// characters at column 10 with tab size 8. The store's line count stays the sum over its
// paragraphs.
TEST(ParaList, ParagraphsBroughtBackAreWrappedByTodaysSettings) {
    std::string words;
    for (int i = 0; i < 20; ++i)
        words += "word ";
    for (const bool wrapOffAfter : {false, true}) {
        TParaList l(nullptr, true);
        l.SetWrapColumn(40);
        fill(l, {"a", words, "b"});
        l.DeleteRegion(2, 1, 3, 1); // the long paragraph, whole
        if (wrapOffAfter)
            l.SetWordWrap(false);
        else
            l.SetWrapColumn(10);
        TParaPos caret;
        ASSERT_TRUE(l.Undo(caret));
        std::vector<std::uint16_t> want{0};
        if (!wrapOffAfter) wrapParagraph(words.data(), std::int32_t(words.size()), 10, 8, want);
        const TParaNode* n = l.GetPara(2);
        ASSERT_EQ(n->LineCount, std::int32_t(want.size())) << wrapOffAfter;
        for (std::int32_t k = 1; k <= n->LineCount; ++k)
            EXPECT_EQ(n->lineStart(k), want[std::size_t(k - 1)]);
        std::int32_t lines = 0;
        for (std::int32_t p = 1; p <= l.ParaCount(); ++p)
            lines += l.GetPara(p)->LineCount;
        EXPECT_EQ(l.LineCount(), lines);
    }
}
