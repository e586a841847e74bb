// The editor's commands, run on its logic without a window.

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace qed;
using enginetest::EditorFixture;

namespace {

// One command for ExecuteCommand; ch carries the character for ccChar and stays 0 otherwise.
struct Op {
    TQedCommand cmd;
    char ch = 0;
};

// One ccChar op per character, up to the terminating NUL.
std::vector<Op> typed(const char* s) {
    std::vector<Op> ops;
    for (; *s; ++s)
        ops.push_back({ccChar, *s});
    return ops;
}

// Takes a by value, appends b and returns it, so typed("x") + repeat(...) builds a script without
// changing either operand.
std::vector<Op> operator+(std::vector<Op> a, const std::vector<Op>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// n copies of the command, each with ch left at 0.
std::vector<Op> repeat(TQedCommand cmd, int n) {
    return std::vector<Op>(std::size_t(n), {cmd});
}

// Positions are {Line, Col}, both counted from 1: in "abc", {1, 2} is before 'b', so typing 'x'
// there gives "axbc" with the caret at {1, 3}.
struct CommandCase {
    const char* name;
    const char* text;
    TQedDisplayPos start;
    std::function<void(TQedCustomEditor&)> setup;
    std::vector<Op> ops;
    const char* expectText;
    TQedDisplayPos expectCaret;
    TQedDisplayPos expectAnchor{0, 0}; // {0, 0}: no selection
};

// gtest uses this to print a failing parameter; only the case name is shown.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class Commands : public testing::TestWithParam<CommandCase> {};

TEST_P(Commands, ChangeTextAndCaret) {
    const CommandCase& c = GetParam();
    EditorFixture f(c.text);
    // setup runs before the caret is placed, so a mode such as scroll-past-end is already on when
    // the start position lies beyond a line's end.
    if (c.setup) c.setup(f.ed);
    f.ed.SetCaretPosition(c.start.Line, c.start.Col);
    for (const Op& op : c.ops)
        f.ed.ExecuteCommand(op.cmd, op.ch);
    EXPECT_EQ(f.Text(), c.expectText);
    EXPECT_EQ(f.Caret(), c.expectCaret) << "caret at " << f.Caret().Line << "," << f.Caret().Col;
    // A zero anchor line means no selection is expected, so the anchor must then equal the caret.
    const TQedDisplayPos anchor = c.expectAnchor.Line ? c.expectAnchor : c.expectCaret;
    EXPECT_EQ(f.ed.Anchor(), anchor)
        << "anchor at " << f.ed.Anchor().Line << "," << f.ed.Anchor().Col;
}

// overwrite switches insert mode off; pastEnd lets the caret move beyond a line's end.
auto overwrite = [](TQedCustomEditor& e) { e.SetInsertMode(false); };
auto pastEnd = [](TQedCustomEditor& e) { e.SetScrollPastEnd(true); };

// Tab stops fall every eight columns, so a tab from column 1 ends at 9 and a fixed tab from column
// 3 inserts six spaces. With pastEnd, two Right presses from {1, 3} on "ab" reach column 5, and
// typing pads with two spaces to give "ab  x". Moving down from column 6 onto "ab" clamps to 3,
// and the next Down keeps 3. Back at column 1 joins the line to the previous paragraph and puts
// the caret at that paragraph's old end, {1, 3}.
const CommandCase kCommandCases[] = {
    // Typing
    {"TypeInserts", "abc", {1, 2}, nullptr, typed("x"), "axbc", {1, 3}},
    {"OverwriteReplacesThenAppends", "abc", {1, 2}, overwrite, typed("xyz"), "axyz", {1, 5}},
    {"OneUndoRestoresTheOverwrittenRun",
     "abcd",
     {1, 2},
     overwrite,
     typed("xy") + std::vector<Op>{{ccUndo}},
     "abcd",
     {1, 2}},
    {"TypingReplacesTheSelection",
     "hello world",
     {1, 1},
     nullptr,
     repeat(ccExtendRight, 5) + typed("X"),
     "X world",
     {1, 2}},
    {"TypingReplacingASelectionIsOneUndo",
     "hello world",
     {1, 1},
     nullptr,
     repeat(ccExtendRight, 5) + typed("X") + std::vector<Op>{{ccUndo}},
     "hello world",
     {1, 1}},
    {"ReadOnlyIgnoresTypingAndBackMovesLeft",
     "abc",
     {1, 3},
     [](TQedCustomEditor& e) { e.SetReadOnly(true); },
     typed("x") + std::vector<Op>{{ccBack}},
     "abc",
     {1, 2}},
    // Horizontal moves
    {"RightAtLineEndGoesToNextLine", "ab\ncd", {1, 3}, nullptr, {{ccRight}}, "ab\ncd", {2, 1}},
    {"ScrollPastEndMovesOnAndTypingPads",
     "ab\ncd",
     {1, 3},
     pastEnd,
     repeat(ccRight, 2) + typed("x"),
     "ab  x\ncd",
     {1, 6}},
    {"LeftAtColumnOneWrapsToPreviousLineEnd",
     "ab\ncd",
     {2, 1},
     nullptr,
     {{ccLeft}},
     "ab\ncd",
     {1, 3}},
    {"LeftAtColumnOneStaysWithoutWrapAtLeft",
     "ab\ncd",
     {2, 1},
     [](TQedCustomEditor& e) { e.SetWrapAtLeft(false); },
     {{ccLeft}},
     "ab\ncd",
     {2, 1}},
    {"LeftStepsOverATabAtOnce", "\tx", {1, 9}, nullptr, {{ccLeft}}, "\tx", {1, 1}},
    {"HomeAndEnd", "  abc", {1, 3}, nullptr, {{ccEnd}}, "  abc", {1, 6}},
    {"ExtendLeftKeepsTheAnchor",
     "abc",
     {1, 3},
     nullptr,
     repeat(ccExtendLeft, 2),
     "abc",
     {1, 1},
     {1, 3}},
    {"PlainMoveClearsTheSelection",
     "abc",
     {1, 1},
     nullptr,
     std::vector<Op>{{ccExtendRight}, {ccExtendRight}, {ccLeft}},
     "abc",
     {1, 2}},
    {"ExtendEndThenHome",
     "abc def",
     {1, 4},
     nullptr,
     {{ccExtendEnd}, {ccExtendHome}},
     "abc def",
     {1, 1},
     {1, 4}},
    // Word moves
    {"WordRightSkipsWordThenDelimiters",
     "foo, bar",
     {1, 1},
     nullptr,
     {{ccWordRight}},
     "foo, bar",
     {1, 6}},
    {"WordRightStopsAtParagraphEnd",
     "foo, bar\nx",
     {1, 6},
     nullptr,
     {{ccWordRight}},
     "foo, bar\nx",
     {1, 9}},
    {"WordRightPastTheEndGoesToNextLine",
     "foo, bar\nx",
     {1, 9},
     nullptr,
     {{ccWordRight}},
     "foo, bar\nx",
     {2, 1}},
    {"WordLeftSkipsDelimitersThenWord",
     "foo, bar",
     {1, 9},
     nullptr,
     repeat(ccWordLeft, 2),
     "foo, bar",
     {1, 1}},
    {"WordLeftAtParagraphStartGoesToPreviousEnd",
     "ab\ncd",
     {2, 1},
     nullptr,
     {{ccWordLeft}},
     "ab\ncd",
     {1, 3}},
    {"TagCharactersAreDelimiters",
     "<a href=\"x\">",
     {1, 1},
     nullptr,
     repeat(ccExtWordRight, 3),
     "<a href=\"x\">",
     {1, 10},
     {1, 1}},
    // Vertical moves
    {"ColumnCarriedThroughATabSnapsToIt",
     "\tx\nabcdefghij",
     {2, 5},
     nullptr,
     {{ccUp}},
     "\tx\nabcdefghij",
     {1, 1}},
    {"ShorterLineShortensTheColumnForGood",
     "abcdef\nab\nabcdef",
     {1, 6},
     nullptr,
     repeat(ccDown, 2),
     "abcdef\nab\nabcdef",
     {3, 3}},
    {"FirstAndLastPage", "a\nbcd", {1, 1}, nullptr, {{ccLastPage}}, "a\nbcd", {2, 4}},
    {"ExtendFirstPageSelectsToTheStart",
     "a\nbcd",
     {2, 2},
     nullptr,
     {{ccExtFirstPage}},
     "a\nbcd",
     {1, 1},
     {2, 2}},
    // Deleting
    {"BackJoinsAtParagraphStart", "ab\ncd", {2, 1}, nullptr, {{ccBack}}, "abcd", {1, 3}},
    {"BackDeletesTheCharacterBefore", "abc", {1, 3}, nullptr, {{ccBack}}, "ac", {1, 2}},
    {"BackAtTheStartOfTheTextDoesNothing", "abc", {1, 1}, nullptr, {{ccBack}}, "abc", {1, 1}},
    {"BackPastTheEndOnlyMovesLeft", "ab\ncd", {1, 5}, pastEnd, {{ccBack}}, "ab\ncd", {1, 4}},
    {"BackDeletesTheSelection",
     "abcdef",
     {1, 2},
     nullptr,
     repeat(ccExtendRight, 3) + std::vector<Op>{{ccBack}},
     "aef",
     {1, 2}},
    {"DelAtTheEndJoinsTheNextParagraph", "ab\ncd", {1, 3}, nullptr, {{ccDel}}, "abcd", {1, 3}},
    {"DelPastTheEndJoinsWithAGapOfSpaces", "ab\ncd", {1, 5}, pastEnd, {{ccDel}}, "ab  cd", {1, 5}},
    {"DelOnTheLastCharacterOfTheText", "ab", {1, 3}, nullptr, {{ccDel}}, "ab", {1, 3}},
    {"DelBol", "hello world", {1, 7}, nullptr, {{ccDelBol}}, "world", {1, 1}},
    {"DelEol", "hello world", {1, 6}, nullptr, {{ccDelEol}}, "hello", {1, 6}},
    {"DelEolPastTheEndDoesNothing", "ab\ncd", {1, 5}, pastEnd, {{ccDelEol}}, "ab\ncd", {1, 5}},
    {"DelLineTakesTheLineBreak", "a\nb\nc", {2, 1}, nullptr, {{ccDelLine}}, "a\nc", {2, 1}},
    {"DelLineOnTheLastLineKeepsIt", "a\nbc", {2, 2}, nullptr, {{ccDelLine}}, "a\n", {2, 1}},
    {"DelWordTakesTheBlanksAfter",
     "foo bar  baz",
     {1, 5},
     nullptr,
     {{ccDelWord}},
     "foo baz",
     {1, 5}},
    // Enter and Tab
    {"EnterSplits", "abcd", {1, 3}, nullptr, {{ccNewLine}}, "ab\ncd", {2, 1}},
    {"EnterDropsBlanksBeforeTheCaret", "ab   cd", {1, 6}, nullptr, {{ccNewLine}}, "ab\ncd", {2, 1}},
    {"EnterInOverwriteModeOnlyMoves", "ab\ncd", {1, 2}, overwrite, {{ccNewLine}}, "ab\ncd", {2, 1}},
    {"EnterInOverwriteModeOnTheLastLineGoesToTheEnd",
     "ab",
     {1, 1},
     overwrite,
     {{ccNewLine}},
     "ab",
     {1, 3}},
    {"AutoIndentWithSpaces",
     "    abc",
     {1, 8},
     [](TQedCustomEditor& e) { e.AutoIndent = true; },
     {{ccNewLine}},
     "    abc\n    ",
     {2, 5}},
    {"AutoIndentMakesTabsForRealTabs",
     "        x",
     {1, 10},
     [](TQedCustomEditor& e) { e.AutoIndent = true; },
     {{ccNewLine}},
     "        x\n\t",
     {2, 9}},
    {"AutoIndentStaysSpacesForFixedTabs",
     "        x",
     {1, 10},
     [](TQedCustomEditor& e) {
         // Auto-indent copies the eight leading blanks; with fixed tabs they stay spaces, while
         // the case before turns the same eight spaces into one tab.
         e.AutoIndent = true;
         e.SetTabType(ttFixed);
     },
     {{ccNewLine}},
     "        x\n        ",
     {2, 9}},
    {"TabRealTypesATab", "ab", {1, 3}, nullptr, {{ccTab}}, "ab\t", {1, 9}},
    {"TabFixedFromColumnThreeInsertsSixSpaces",
     "ab",
     {1, 3},
     [](TQedCustomEditor& e) { e.SetTabType(ttFixed); },
     {{ccTab}},
     "ab      ",
     {1, 9}},
    {"TabSmartAlignsWithTheWordAbove",
     "foo bar baz\nx",
     {2, 2},
     [](TQedCustomEditor& e) { e.SetTabType(ttSmart); },
     {{ccTab}},
     "foo bar baz\nx   ",
     {2, 5}},
    {"TabSmartLooksBelowWhenAboveHasNoWord",
     "ab\nx\nabcdef  yz",
     {2, 2},
     [](TQedCustomEditor& e) { e.SetTabType(ttSmart); },
     {{ccTab}},
     "ab\nx       \nabcdef  yz",
     {2, 9}},
    // Clipboard, undo, bookmarks
    {"CutAndPaste",
     "hello world",
     {1, 1},
     nullptr,
     repeat(ccExtendRight, 5) + std::vector<Op>{{ccCut}, {ccEnd}, {ccPaste}},
     " worldhello",
     {1, 12}},
    {"UndoAndRedo",
     "abc",
     {1, 4},
     nullptr,
     typed("de") + std::vector<Op>{{ccUndo}, {ccRedo}},
     "abcde",
     {1, 6}},
    {"Bookmarks",
     "a\nb\nc",
     {3, 2},
     nullptr,
     std::vector<Op>{{ccSetMarker3}, {ccFirstPage}, {ccGotoMarker3}},
     "a\nb\nc",
     {3, 2}},
    {"BookmarkNotSetDoesNothing", "a\nb", {2, 1}, nullptr, {{ccGotoMarker5}}, "a\nb", {2, 1}},
};

// Each case's name becomes its test name, so names must stay unique.
INSTANTIATE_TEST_SUITE_P(Editor, Commands, testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorCommands, InsAndUserCommandsAndUnknownCodes) {
    EditorFixture f("abc");
    std::vector<TQedCommand> user;
    f.ed.OnUserCommand = [&](TQedCommand c) { user.push_back(c); };
    // ccIns switches insert mode off and changes the drawn caret to the overwrite shape.
    EXPECT_TRUE(f.ed.ExecuteCommand(ccIns));
    EXPECT_FALSE(f.ed.InsertMode());
    EXPECT_EQ(f.ed.CurrentCaret().Shape(), f.ed.CaretOvr().Shape());
    // Code 300 is not built in: it goes to OnUserCommand, and ExecuteCommand reports it as
    // handled.
    EXPECT_TRUE(f.ed.ExecuteCommand(300));
    EXPECT_EQ(user, std::vector<TQedCommand>{300});
    // ccRestore and ccNotCommand are not executed and return false.
    EXPECT_FALSE(f.ed.ExecuteCommand(ccRestore));
    EXPECT_FALSE(f.ed.ExecuteCommand(ccNotCommand));
    // Undo on freshly loaded text has nothing to undo and beeps once through the host.
    f.ed.ExecuteCommand(ccUndo);
    EXPECT_EQ(f.host.beeps, 1);
}

// OnChange fires for the three edits but not for the two moves before them.
TEST(EditorCommands, ChangeNotificationFollowsTextCommandsOnly) {
    EditorFixture f("abc");
    int changes = 0;
    f.ed.OnChange = [&] { ++changes; };
    f.ed.ExecuteCommand(ccRight);
    f.ed.ExecuteCommand(ccEnd);
    EXPECT_EQ(changes, 0);
    f.ed.ExecuteCommand(ccChar, 'x');
    f.ed.ExecuteCommand(ccBack);
    f.ed.ExecuteCommand(ccNewLine);
    EXPECT_EQ(changes, 3);
}

TEST(EditorCommands, PagesKeepTheCaretOnItsWindowRow) {
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "line " + std::to_string(i) + (i < 40 ? "\n" : "");
    EditorFixture f(text);
    f.ed.SetCaretPosition(3, 1);
    f.ed.ExecuteCommand(ccNextPage);
    EXPECT_EQ(f.Caret().Line, 12);
    EXPECT_EQ(f.ed.TopLine(), 10);
    f.ed.ExecuteCommand(ccBotOfPage);
    EXPECT_EQ(f.Caret().Line, 19);
    f.ed.ExecuteCommand(ccTopOfPage);
    EXPECT_EQ(f.Caret().Line, 10);
    f.ed.ExecuteCommand(ccPrevPage);
    EXPECT_EQ(f.Caret().Line, 1);
    EXPECT_EQ(f.ed.TopLine(), 1);
    f.ed.ExecuteCommand(ccLastPage);
    EXPECT_EQ(f.ed.TopLine(), 31);
    // Scrolled away from the caret, bottom-of-page scrolls the caret line to the bottom.
    f.ed.SetTopLine(1);
    f.ed.ExecuteCommand(ccBotOfPage);
    EXPECT_EQ(f.Caret().Line, 40);
    EXPECT_EQ(f.ed.TopLine(), 31);
    f.ed.ExecuteCommand(ccScrollUp);
    EXPECT_EQ(f.ed.TopLine(), 30);
    EXPECT_FALSE(f.host.caretVisible);
}

TEST(EditorCommands, KeepingTheCaretVisibleHorizontally) {
    EditorFixture f(std::string(100, 'x'));
    f.ed.SetCaretPosition(1, 30); // 20 columns show
    // With the offset at 10, column 30 is the last of the twenty visible columns.
    EXPECT_EQ(f.ed.HorzOffset(), 10);
    f.ed.SetCaretPosition(1, 5);
    // Moving left of the view puts column 5 at the left edge, giving offset 4.
    EXPECT_EQ(f.ed.HorzOffset(), 4);
    f.ed.SetCaretPosition(1, 2);
    // Near the start of the line the view returns all the way to offset 0.
    EXPECT_EQ(f.ed.HorzOffset(), 0);
    EXPECT_EQ(f.host.caretX, 15 + 8);
}

// With no OnError handler, exceeding the paragraph length limit throws EEditorError; once a
// handler is set, it receives the error code instead and the text stays unchanged.
TEST(EditorCommands, ErrorsGoToOnErrorOrRaise) {
    EditorFixture f("abc");
    // A limit of 3 on "abc" means a fourth character typed at column 4 goes over it.
    f.ed.SetParaLengthLimit(3);
    f.ed.SetCaretPosition(1, 4);
    EXPECT_THROW(f.ed.ExecuteCommand(ccChar, 'x'), EEditorError);
    std::vector<ErrorCode> seen;
    f.ed.OnError = [&](ErrorCode& c) { seen.push_back(c); };
    f.ed.ExecuteCommand(ccChar, 'x');
    EXPECT_EQ(seen, std::vector<ErrorCode>{kErrParaTooLarge});
    EXPECT_EQ(f.Text(), "abc");
}

} // namespace
