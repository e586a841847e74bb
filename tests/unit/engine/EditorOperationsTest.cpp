// The editor's public operations, keys through the command tables, the mouse, scroll bars,
// search and replace, and the plain painter.

#include "EngineTestSupport.h"
#include "editor/HtmlEditor.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace qed;
using enginetest::EditorFixture;

namespace {

// Sends one keystroke the way the window system delivers it: the key-down first, then the
// character message only when ch is nonzero. Keys that produce no character, such as End or the
// arrows, pass no ch and so send no message.
void feedKey(TQedCustomEditor& ed, TQedKey key, unsigned shift, char ch = 0) {
    ed.KeyDown(key, shift);
    if (ch) ed.CharMessage(ch);
}

// The WordStar table is switched on so that Ctrl+Q and Ctrl+P start key sequences. The test checks
// that the character message of every key used up by a command or a sequence is dropped, while
// ordinary keys still type.
TEST(EditorKeys, TypingAndTheCharacterSuppressionFlag) {
    EditorFixture f("");
    f.controller->EntryCommands.Table("WordStar").Active = true;
    feedKey(f.ed, 'A', 0, 'a');
    feedKey(f.ed, 'B', ssShift, 'B');
    EXPECT_EQ(f.Text(), "aB");
    // Ctrl+Q S: the S of the sequence is not typed.
    feedKey(f.ed, 'Q', ssCtrl, '\x11');
    feedKey(f.ed, 'S', 0, 's');
    // The finished Ctrl+Q S sequence moved the caret from after "aB" to column 1 and typed
    // nothing.
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{1, 1}));
    EXPECT_EQ(f.Text(), "aB");
    // A broken sequence swallows its second key and its character.
    feedKey(f.ed, 'Q', ssCtrl, '\x11');
    // Ctrl+Q followed by B matches no sequence, so B and its 'b' are both dropped. The C that
    // follows types normally at column 1, which gives "caB".
    feedKey(f.ed, 'B', 0, 'b');
    EXPECT_EQ(f.Text(), "aB");
    feedKey(f.ed, 'C', 0, 'c');
    EXPECT_EQ(f.Text(), "caB");
    // Backspace's own character never types.
    feedKey(f.ed, VK_END, 0);
    // End puts the caret after "caB", and Backspace removes the B, which leaves "ca".
    feedKey(f.ed, VK_BACK, 0, 'h'); // shown with a letter: its real '\b' never types anyway
    EXPECT_EQ(f.Text(), "ca");
    // Ctrl+P takes the next key literally: Ctrl+S does not move, a letter is typed.
    feedKey(f.ed, 'P', ssCtrl, '\x10');
    // After Ctrl+P, KeyDown returns false for Ctrl+S, so no cursor command runs and the caret
    // stays after "ca" at column 3.
    EXPECT_FALSE(f.ed.KeyDown('S', ssCtrl));
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{1, 3}));
    feedKey(f.ed, 'P', ssCtrl, '\x10');
    // The second Ctrl+P is followed by a plain X, whose 'x' is typed at the end, giving "cax".
    feedKey(f.ed, 'X', 0, 'x');
    EXPECT_EQ(f.Text(), "cax");
}

// Checks that Backspace drops only the text of its own keystroke. Text that arrives later through
// TypeString, KeyText or the next key's character message is still inserted.
TEST(EditorKeys, NothingTypedAfterABackspaceIsLost) {
    EditorFixture f("ab");
    feedKey(f.ed, VK_END, 0);
    // Text from a key the tables cannot name, or from an input method, after Backspace.
    f.ed.KeyDown(VK_BACK, 0);
    // Backspace removes the 'b', and the single byte \xe9 from TypeString is inserted in its
    // place, giving "a\xe9".
    f.ed.TypeString("\xe9");
    EXPECT_EQ(f.Text(), "a\xe9");
    // Backspace removes the \xe9 and Left moves before the 'a', so the insert lands at the start,
    // giving "\xe9a".
    f.ed.KeyDown(VK_BACK, 0);
    f.ed.KeyDown(VK_LEFT, 0);
    f.ed.TypeString("\xe9");
    EXPECT_EQ(f.Text(), "\xe9"
                        "a");
    // The text of a keystroke goes with its key: Backspace's is swallowed, the next key's not.
    f.ed.KeyDown(VK_BACK, 0);
    // KeyText returns false because this text belongs to the Backspace keystroke that has just
    // deleted the \xe9. The 'x' of the following X key is accepted and gives "xa".
    EXPECT_FALSE(f.ed.KeyText("h"));
    f.ed.KeyDown('X', 0);
    EXPECT_TRUE(f.ed.KeyText("x"));
    EXPECT_EQ(f.Text(), "x"
                        "a");
    // One character message per keystroke: a Backspace without one does not eat the next.
    f.ed.KeyDown(VK_BACK, 0);
    // No character message follows this Backspace. The 'y' of the next key is therefore not taken
    // as Backspace's character and types, turning "a" into "ya".
    f.ed.KeyDown('Y', 0);
    f.ed.CharMessage('y');
    EXPECT_EQ(f.Text(), "ya");
}

TEST(EditorKeys, EnterTabAndSystemKeys) {
    EditorFixture f("abcd");
    f.ed.SetCaretPosition(1, 3);
    // The caret sits between "ab" and "cd" at column 3, so Enter splits the paragraph there.
    EXPECT_TRUE(f.ed.KeyDown(VK_RETURN, 0));
    EXPECT_EQ(f.Text(), "ab\ncd");
    f.ed.WantEnter = false;
    EXPECT_FALSE(f.ed.KeyDown(VK_RETURN, 0));
    EXPECT_EQ(f.Text(), "ab\ncd");
    EXPECT_TRUE(f.ed.KeyDown(VK_RETURN, ssCtrl)); // ccNewLine
    EXPECT_EQ(f.Text(), "ab\n\ncd");
    // Tab is wanted only once WantTab is set, while the arrow keys are wanted without it.
    EXPECT_FALSE(f.ed.WantsKey(VK_TAB));
    f.ed.WantTab = true;
    EXPECT_TRUE(f.ed.WantsKey(VK_TAB));
    EXPECT_TRUE(f.ed.WantsKey(VK_LEFT));
    // SystemKeyDown returns false for Alt chords that no command table binds, Tab and F here, and
    // leaves them to the host.
    EXPECT_FALSE(f.ed.SystemKeyDown(VK_TAB));
    EXPECT_FALSE(f.ed.SystemKeyDown('F')); // Alt+F belongs to the menu bar
    // Adds an Alt+K entry to the Default table whose command, 300, is not a built-in one, so
    // handling the chord passes 300 to OnUserCommand.
    f.controller->EntryCommands.AddCommand("Default", {'K', kAltBit, 0, 0, 300});
    std::vector<TQedCommand> user;
    f.ed.OnUserCommand = [&](TQedCommand c) { user.push_back(c); };
    EXPECT_TRUE(f.ed.SystemKeyDown('K'));
    EXPECT_EQ(user, std::vector<TQedCommand>{300});
}

// Once the controller is gone, the editor has no command tables. Letters and Enter still reach the
// text: 'a' followed by a break gives "a\n".
TEST(EditorKeys, WithoutAControllerKeysStillType) {
    EditorFixture f("");
    f.controller.reset(); // the editor hears of it and drops its reference
    EXPECT_EQ(f.ed.Controller(), nullptr);
    feedKey(f.ed, 'A', 0, 'a');
    EXPECT_TRUE(f.ed.KeyDown(VK_RETURN, 0));
    EXPECT_EQ(f.Text(), "a\n");
}

TEST(EditorOperations, CaretAndSelectionBounds) {
    EditorFixture f("abc\nde");
    EXPECT_THROW(f.ed.SetCaretPosition(0, 1), EInvalidLineOrPara);
    EXPECT_THROW(f.ed.SetCaretPosition(3, 1), EInvalidLineOrPara);
    EXPECT_THROW(f.ed.SetCaretPosition(1, 0), EInvalidLineOrPara);
    f.ed.SetCaretPosition(2, 99);
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{2, 3}));

    f.ed.SetSelection(0, 0, 2147483647, 32767, true);
    std::int32_t l1, c1, l2, c2;
    ASSERT_TRUE(f.ed.GetSelection(l1, c1, l2, c2));
    EXPECT_EQ(std::vector<std::int32_t>({l1, c1, l2, c2}), std::vector<std::int32_t>({1, 1, 2, 3}));
    EXPECT_EQ(f.ed.SelectionText(), "abc\r\nde");
    // The later end is given first here. The caret lands on (2,2), but GetSelection still reports
    // the range start-first, as (1,2) to (2,2).
    f.ed.SetSelection(2, 2, 1, 2, false);
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{2, 2}));
    ASSERT_TRUE(f.ed.GetSelection(l1, c1, l2, c2));
    EXPECT_EQ(std::vector<std::int32_t>({l1, c1, l2, c2}), std::vector<std::int32_t>({1, 2, 2, 2}));
    f.ed.SelectAll(false);
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{1, 1}));

    EditorFixture empty("");
    // In an empty text SelectAll finds nothing to span, so HasSelection stays false.
    empty.ed.SelectAll(true);
    EXPECT_FALSE(empty.ed.HasSelection());
}

TEST(EditorOperations, LinesParagraphsAndWords) {
    EditorFixture f("<a href=x>\nsecond");
    EXPECT_EQ(f.ed.GetStringLine(2), "second");
    // The line "<a href=x>" is exactly 10 bytes long.
    EXPECT_EQ(f.ed.LineLength(1), 10);
    char buf[4];
    // GetLine copies only as many bytes as the buffer holds, 4 of "second", and returns that
    // count.
    EXPECT_EQ(f.ed.GetLine(2, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "seco");
    // With two lines, 0 and 3 are the nearest invalid numbers on each side.
    for (std::int32_t bad : {0, 3}) {
        EXPECT_THROW(f.ed.GetStringLine(bad), EInvalidLineOrPara);
        EXPECT_THROW(f.ed.LineLength(bad), EInvalidLineOrPara);
        EXPECT_THROW(f.ed.GetPara(bad), EInvalidLineOrPara);
        EXPECT_THROW(f.ed.SetTopLine(bad), EInvalidLineOrPara);
    }
    // Column 5 is the 'r' of "href" (the 'h' is column 4). The current word ends at the blank
    // before it and at the '=' after it.
    f.ed.SetCaretPosition(1, 5);
    EXPECT_EQ(f.ed.GetCurrentWord(), "href");
    f.ed.SetMarkerAt(10, 1, 1); // ignored
    EXPECT_THROW(f.ed.SetMarkerAt(1, 3, 1), EInvalidLineOrCol);
    EXPECT_THROW(f.ed.SetMarkerAt(1, 1, 0), EInvalidLineOrCol);
    f.ed.SetMarkerAt(1, 2, 3);
    f.ed.GotoMarker(1);
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{2, 3}));
}

// Builds 7000 paragraphs: a 9-byte first one, then 6999 pieces of a CRLF plus 8 bytes. The CR at
// index 61439 is 9 + 6143*10, the break after paragraph 6144. That puts paragraphs 6143 to 6145
// around the first piece boundary. If the CR and LF were split, the count would differ from 7000
// or one of those paragraphs would not read "12345678".
TEST(EditorOperations, InsertStringInPiecesNeverSplitsALineBreak) {
    EditorFixture f("");
    std::string text = "123456789";
    for (int i = 1; i < 7000; ++i)
        text += "\r\n12345678";
    // The first piece ends between a CR and its LF.
    ASSERT_EQ(text[61439], '\r');
    ASSERT_EQ(text[61440], '\n');
    EXPECT_EQ(f.ed.InsertString(text), kOk);
    EXPECT_EQ(f.ed.ParaCount(), 7000);
    for (std::int32_t p : {6143, 6144, 6145})
        EXPECT_EQ(f.ed.GetPara(p), "12345678") << p;
    // The caret ends after the 8 bytes of the last paragraph, at (7000,9).
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{7000, 9}));
    f.ed.SelectAll(true);
    // SelectionText gives CRLF between paragraphs, so the whole text reads back identical to the
    // input. EXPECT_TRUE keeps gtest from printing both 70,000-byte strings when they differ.
    EXPECT_TRUE(f.ed.SelectionText() == text);
}

TEST(EditorOperations, InsertStringReplacesTheSelectionAndRespectsReadOnly) {
    EditorFixture f("hello world");
    f.ed.SetSelection(1, 1, 1, 6, true);
    // "hello" (columns 1 to 5) is replaced by the 12 bytes of "<B>hello</B>", so the caret ends at
    // column 13. The single Undo below restores the whole replacement as one step.
    EXPECT_EQ(f.ed.InsertString("<B>hello</B>"), kOk);
    EXPECT_EQ(f.Text(), "<B>hello</B> world");
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{1, 13}));
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "hello world");
    f.ed.SetReadOnly(true);
    // When read-only, InsertString still returns kOk but leaves the text as it was.
    EXPECT_EQ(f.ed.InsertString("x"), kOk);
    EXPECT_EQ(f.Text(), "hello world");
}

TEST(EditorOperations, NothingChangesAReadOnlyText) {
    using Op = std::function<void(EditorFixture&)>;
    // Each operation runs on a fresh editor with "hello" selected and text on the host clipboard.
    // Cut, Paste and the deletions therefore have something to act on, yet the read-only text and
    // its modified flag must stay unchanged.
    const std::pair<const char*, Op> ops[] = {
        {"Enter", [](EditorFixture& f) { f.ed.KeyDown(VK_RETURN, 0); }},
        {"ccNewLine", [](EditorFixture& f) { f.ed.ExecuteCommand(ccNewLine); }},
        {"typing", [](EditorFixture& f) { f.ed.ExecuteCommand(ccChar, 'x'); }},
        {"Del", [](EditorFixture& f) { f.ed.ExecuteCommand(ccDel); }},
        {"Backspace", [](EditorFixture& f) { f.ed.ExecuteCommand(ccBack); }},
        {"Tab", [](EditorFixture& f) { f.ed.ExecuteCommand(ccTab); }},
        {"DelLine", [](EditorFixture& f) { f.ed.ExecuteCommand(ccDelLine); }},
        {"Cut", [](EditorFixture& f) { f.ed.ExecuteCommand(ccCut); }},
        {"Paste", [](EditorFixture& f) { f.ed.ExecuteCommand(ccPaste); }},
        {"DeleteSelection", [](EditorFixture& f) { f.ed.DeleteSelection(); }},
        {"replace once", [](EditorFixture& f) { f.ed.Replace("o", "0", soReplaceOnce); }},
        {"replace all",
         [](EditorFixture& f) {
             // In read-only mode a replace-all reports 0 replacements, not -1 for not found.
             EXPECT_EQ(f.ed.Replace("o", "0", soReplaceAll | soWholeText), 0);
         }},
    };
    for (const auto& [name, op] : ops) {
        EditorFixture f("hello world");
        f.host.clipboard = "pasted";
        f.ed.SetSelection(1, 1, 1, 6, true);
        f.ed.SetReadOnly(true);
        op(f);
        EXPECT_EQ(f.Text(), "hello world") << name;
        EXPECT_FALSE(f.ed.Modified()) << name;
    }
}

TEST(EditorOperations, UndoAndRedoPutBookmarksBack) {
    // Each case sets bookmark 1 at the display position mark, puts the caret at caret, and runs
    // edit. afterEdit is where the bookmark must be in paragraph coordinates after edit and after
    // Redo. The empty TParaPos belongs to the case whose line holding the bookmark is deleted.
    struct Case {
        const char* name;
        TQedDisplayPos mark, caret;
        std::function<void(TQedCustomEditor&)> edit;
        TParaPos afterEdit;
    };
    // Worked cases on "abcde/fghij". Enter at (1,2) moves the 'c' at (1,3) to (2,2). Backspace at
    // (2,1) joins the lines, moving the 'g' at (2,2) to (1,7). Typing "xy" at (1,1) moves column 4
    // to 6.
    const Case cases[] = {
        {"Enter before the mark",
         {1, 3},
         {1, 2},
         [](auto& ed) { ed.KeyDown(VK_RETURN, 0); },
         {2, 2}},
        {"Backspace joining its line",
         {2, 2},
         {2, 1},
         [](auto& ed) { ed.ExecuteCommand(ccBack); },
         {1, 7}},
        {"a deleted line holding it",
         {2, 2},
         {2, 1},
         [](auto& ed) { ed.ExecuteCommand(ccDelLine); },
         {}},
        {"typing before it",
         {1, 4},
         {1, 1},
         [](auto& ed) {
             ed.ExecuteCommand(ccChar, 'x');
             ed.ExecuteCommand(ccChar, 'y');
         },
         {1, 6}},
        {"typing that goes on after an undo",
         {1, 4},
         {1, 1},
         [](auto& ed) {
             // The Enter typed between 'x' and 'y' is undone at once. The first Undo in the loop
             // must still take the bookmark back to its start, so both letters leave together.
             ed.ExecuteCommand(ccChar, 'x');
             ed.KeyDown(VK_RETURN, 0);
             ed.Undo();
             ed.ExecuteCommand(ccChar, 'y');
         },
         {1, 6}},
    };
    for (const Case& c : cases) {
        EditorFixture f("abcde\nfghij");
        f.ed.SetMarkerAt(1, c.mark.Line, c.mark.Col);
        // Recorded in paragraph coordinates, so each Undo can be compared against the exact
        // position before the edit.
        const TParaPos before = f.ed.Store().Bookmark(1);
        f.ed.SetCaretPosition(c.caret.Line, c.caret.Col);
        c.edit(f.ed);
        EXPECT_EQ(f.ed.Store().Bookmark(1), c.afterEdit) << c.name;
        f.ed.Undo();
        EXPECT_EQ(f.ed.Store().Bookmark(1), before) << c.name;
        f.ed.Redo();
        EXPECT_EQ(f.ed.Store().Bookmark(1), c.afterEdit) << c.name;
        f.ed.Undo();
        EXPECT_EQ(f.ed.Store().Bookmark(1), before) << c.name;
    }
}

// A replace-all tells the view once, not once a replacement: each telling walks the caret's
// paragraph, and in a long line the whole would take time squared (seconds for 30,000 blanks).
TEST(EditorOperations, ReplaceAllTellsTheViewOnce) {
    // Builds one paragraph of 6000 bytes holding 2000 blanks, each of which the replace-all turns
    // into a tab.
    std::string line;
    for (int i = 0; i < 2000; ++i)
        line += "a\t ";
    EditorFixture f(line);
    // The undo buffer is raised to 1<<20 before the replace-all. The single Undo at the end relies
    // on this to restore the whole line.
    f.ed.SetUndoBufferSize(1 << 20);
    f.host.invalidations = 0;
    EXPECT_EQ(f.ed.Replace(" ", "\t", soReplaceAll | soWholeText | soMatchCase), 2000);
    EXPECT_LE(f.host.invalidations, 2);
    f.ed.Undo();
    EXPECT_TRUE(f.Text() == line); // one undo takes all back
}

TEST(EditorOperations, CaretAndSelectionFollowTextPositionsAtAWrap) {
    EditorFixture f("aaaa bbbb cccc");
    f.ed.SetWordWrap(true);
    f.ed.SetWrapColumn(10); // "aaaa bbbb " and "cccc"
    ASSERT_EQ(f.ed.LineCount(), 2);
    f.ed.ExecuteCommand(ccEnd);
    // ccEnd stops before the trailing blank, at paragraph column 10, not at column 11.
    EXPECT_EQ(f.ed.CaretParaPos(), (TParaPos{1, 10}));
    // Each step right is one character of the text, and a selection holds what it spans.
    f.ed.ExecuteCommand(ccExtendRight);
    EXPECT_EQ(f.ed.SelectionText(), " ");
    EXPECT_EQ(f.ed.CaretParaPos(), (TParaPos{1, 11}));
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{2, 1}));
    // Left moves back to column 10, End leaves it there, and Right again crosses just the blank to
    // column 11. This shows that the wrap point is not a place where a step can stop twice.
    f.ed.ExecuteCommand(ccLeft);
    f.ed.ExecuteCommand(ccEnd);
    f.ed.ExecuteCommand(ccRight);
    EXPECT_EQ(f.ed.CaretParaPos(), (TParaPos{1, 11}));
    f.ed.ExecuteCommand(ccLeft);
    EXPECT_EQ(f.ed.CaretParaPos(), (TParaPos{1, 10}));
    // A selection given by display positions ends at the one place of its text position.
    f.ed.SetSelection(1, 1, 1, 11, true);
    EXPECT_EQ(f.ed.SelectionText(), "aaaa bbbb ");
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{2, 1}));
    // Both ends name paragraph column 11, so the selection is empty.
    f.ed.SetSelection(1, 11, 2, 1, true);
    EXPECT_FALSE(f.ed.HasSelection());
}

TEST(EditorOperations, TabOverASelectionInOverwriteModeKeepsWhatFollows) {
    EditorFixture f("Xbcd");
    // In overwrite mode, with only the "X" selected, Tab replaces the selection and must not also
    // overwrite the 'b' after it.
    f.ed.SetInsertMode(false);
    f.ed.SetSelection(1, 1, 1, 2, true);
    f.ed.ExecuteCommand(ccTab);
    EXPECT_EQ(f.Text(), "\tbcd");
}

TEST(EditorOperations, AnEditRefusedHalfWayLeavesTheWindowOnTheText) {
    // Builds 29 paragraphs of "a" and then a 30th of "aaa", with each paragraph limited to 3
    // bytes.
    std::string text;
    for (int i = 1; i < 30; ++i)
        text += "a\n";
    EditorFixture f(text + "aaa");
    std::vector<ErrorCode> errors;
    f.ed.OnError = [&](ErrorCode& c) { errors.push_back(c); };
    f.ed.SetParaLengthLimit(3);
    f.ed.SetSelection(2, 1, 30, 1, true); // the window scrolls down to the caret
    ASSERT_GT(f.ed.TopLine(), 2);
    // Deleting from (2,1) to (30,1) leaves "a\naaa", so the line count drops to 2 while TopLine
    // was beyond 2. Adding 'x' would make "xaaa", 4 bytes, so it is refused with one
    // kErrParaTooLarge. TopLine must still name an existing line.
    f.ed.ExecuteCommand(ccChar, 'x'); // the selection goes, "x" does not fit into "aaa"
    EXPECT_EQ(errors, std::vector<ErrorCode>{kErrParaTooLarge});
    EXPECT_LE(f.ed.TopLine(), f.ed.LineCount());
}

TEST(EditorOperations, AMarginDragKeepsItsFixedEndOnTheTextThroughEdits) {
    EditorFixture f("abcdef\nghijkl\nmnop");
    f.ed.SetCaretPosition(1, 7); // the anchor, the fixed end of a Shift press in the margin
    f.ed.MouseDown(3, 2 * 16 + 8, ssShift);
    // Deleting three characters ahead of the anchor in paragraph 1 must move it from column 7 to
    // column 4. The check after MouseUp proves that the drag kept following the text and did not
    // keep a stale column.
    f.ed.Store().DeleteChars(1, 4, 3); // the text changes under the drag
    f.ed.MouseDrag(3, 1 * 16 + 8);
    f.ed.MouseUp();
    EXPECT_EQ(f.ed.Anchor(), (TQedDisplayPos{1, 4}));
}

TEST(EditorOperations, WithScrollPastEndTheCaretReachesTheEndOfALineOfTabs) {
    // Two tabs of the default width reach display column 17, and "ab" then ends the line at column
    // 19.
    EditorFixture f("\t\tab");
    f.ed.SetParaLengthLimit(10);
    f.ed.SetScrollPastEnd(true);
    f.ed.ExecuteCommand(ccEnd);
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{1, 19}));
    // With ScrollPastEnd, Right goes on past the 4 bytes of the paragraph. It stops at column 11,
    // after the 10 bytes allowed by the paragraph length limit, even though 20 presses were sent.
    for (int i = 0; i < 20; ++i)
        f.ed.ExecuteCommand(ccRight);
    EXPECT_EQ(f.ed.CaretParaPos(), (TParaPos{1, 11})); // after the longest paragraph allowed
}

TEST(EditorOperations, AutoIndentWithTheCaretInsideTheIndent) {
    EditorFixture f("    abc");
    f.ed.AutoIndent = true;
    f.ed.SetCaretPosition(1, 3); // two of the four blanks before the caret
    f.ed.KeyDown(VK_RETURN, 0);
    EXPECT_EQ(f.Text(), "\n    abc");
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{2, 3}));
}

TEST(EditorOperations, SelectedTextUpToExactly65520Bytes) {
    TQedHtmlEditor ed;
    std::vector<ErrorCode> errors;
    ed.OnError = [&](ErrorCode& c) { errors.push_back(c); };
    const std::string para(32759, 'a'); // two of them and a line break: 65520 bytes
    ed.InsertString(para + "\r\n" + para + "b");
    ed.SetSelection(1, 1, 2, 32760, true);
    const std::optional<std::string> text = ed.GetSelectedText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), 65520u);
    EXPECT_TRUE(errors.empty());
    // Including the 'b' makes 65521 bytes. GetSelectedText then returns no value and reports
    // kErrRegionTooLarge once.
    ed.SetSelection(1, 1, 2, 32761, true); // one byte more
    EXPECT_FALSE(ed.GetSelectedText().has_value());
    EXPECT_EQ(errors, std::vector<ErrorCode>{kErrRegionTooLarge});
}

TEST(EditorOperations, ModifiedClearKeepsSettingsAndDeleteSelection) {
    EditorFixture f("abc");
    f.ed.ExecuteCommand(ccChar, 'x');
    EXPECT_TRUE(f.ed.Modified());
    // The text counts as saved after the 'x'. Undoing the 'x' moves away from that saved state, so
    // the text is modified again.
    f.ed.SetModified(false);
    f.ed.Undo(); // back past the save: modified again
    EXPECT_TRUE(f.ed.Modified());

    f.ed.SetWordWrap(true);
    f.ed.SetWrapColumn(30);
    f.ed.SetTabSize(4);
    f.ed.SetParaLimit(500);
    f.ed.SetCaretPosition(1, 3);
    // Clear empties the text and puts the caret at (1,1), but the wrap, tab and paragraph settings
    // set above survive it. The Undo that follows produces exactly one beep.
    f.ed.Clear();
    EXPECT_EQ(f.Text(), "");
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{1, 1}));
    EXPECT_TRUE(f.ed.WordWrap());
    EXPECT_EQ(f.ed.WrapColumn(), 30);
    EXPECT_EQ(f.ed.TabSize(), 4);
    EXPECT_EQ(f.ed.ParaLimit(), 500);
    f.ed.Undo();
    EXPECT_EQ(f.host.beeps, 1);

    f.Load("one two");
    // Columns 4 to 8 of "one two" are " two", so the deletion leaves "one".
    f.ed.SetSelection(1, 4, 1, 8, true);
    f.ed.DeleteSelection();
    EXPECT_EQ(f.Text(), "one");
}

TEST(EditorOperations, CoupledAndCheckedSettings) {
    EditorFixture f("abc");
    f.ed.SetScrollPastEnd(true);
    f.ed.SetWrapAtLeft(false);
    // Turning word wrap on forces WrapAtLeft on and ScrollPastEnd off. A later
    // SetWrapAtLeft(false) is ignored while wrapping stays on.
    f.ed.SetWordWrap(true);
    EXPECT_TRUE(f.ed.WrapAtLeft());
    EXPECT_FALSE(f.ed.ScrollPastEnd());
    f.ed.SetWrapAtLeft(false);
    EXPECT_TRUE(f.ed.WrapAtLeft());
    // Out-of-range values fall back or are clamped. Tab size 0 becomes 8 and wrap column 0 becomes
    // 80. A paragraph length of 40000 is cut to 32767. A paragraph limit of 0 and a byte limit of
    // -1 both become 2147483647.
    f.ed.SetTabSize(0);
    f.ed.SetWrapColumn(0);
    f.ed.SetParaLengthLimit(40000);
    f.ed.SetParaLimit(0);
    f.ed.SetByteLimit(-1);
    EXPECT_EQ(f.ed.TabSize(), 8);
    EXPECT_EQ(f.ed.WrapColumn(), 80);
    EXPECT_EQ(f.ed.ParaLengthLimit(), 32767);
    EXPECT_EQ(f.ed.ParaLimit(), 2147483647);
    EXPECT_EQ(f.ed.ByteLimit(), 2147483647);
    f.ed.SetWrapToWindow(true);
    EXPECT_EQ(f.ed.WrapColumn(), 18); // 20 visible columns - 2
    // A client width of 40 character cells plus 30 pixels gives a wrap column of 38, so
    // wrap-to-window follows the window's width.
    f.ed.SetClientSize(8 * 40 + 30, 160);
    EXPECT_EQ(f.ed.WrapColumn(), 38);
}

TEST(EditorOperations, StatusArrivesWhenThePostedMessageIsHandled) {
    EditorFixture f("abc\ndef");
    std::vector<std::pair<std::int32_t, std::int32_t>> status;
    f.ed.OnShowStatus = [&](std::int32_t l, std::int32_t c) { status.emplace_back(l, c); };
    const int posts = f.host.statusPosts;
    f.ed.ExecuteCommand(ccDown);
    EXPECT_GT(f.host.statusPosts, posts);
    EXPECT_TRUE(status.empty());
    f.ed.HandleStatusMessage();
    EXPECT_EQ(status, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 1}}));
}

TEST(EditorOperations, ClipboardFailureIsReportedAsOutOfMemory) {
    EditorFixture f("abc");
    std::vector<ErrorCode> errors;
    f.ed.OnError = [&](ErrorCode& c) { errors.push_back(c); };
    // With the host clipboard failing, copying the selected "abc" reports kErrNoMemory exactly
    // once.
    f.host.clipboardWorks = false;
    f.ed.SelectAll(true);
    f.ed.ExecuteCommand(ccCopy);
    EXPECT_EQ(errors, std::vector<ErrorCode>{kErrNoMemory});
}

// ---------------------------------------------------------------------------------------------
// Scroll bars

TEST(EditorScrollBars, RangeScaleAndHorizontalExtent) {
    // 39 "x\r\n" pieces leave a 40th, empty line after the last break.
    EditorFixture f("");
    std::string lines;
    for (int i = 0; i < 39; ++i)
        lines += "x\r\n";
    f.ed.InsertString(lines);
    TQedScrollInfo s = f.ed.ScrollInfo();
    EXPECT_EQ(s.vMax, 31); // 40 lines, 10 rows
    EXPECT_EQ(s.vScale, 1);
    EXPECT_TRUE(s.hEnabled);
    EXPECT_EQ(s.hMax, 512);

    // Two lines fit in the window, so the vertical bar is disabled. With ScrollBarsAlways its
    // maximum becomes 2, while otherwise it is 1.
    f.Load("a\nb");
    s = f.ed.ScrollInfo();
    EXPECT_EQ(s.vMax, 1);
    EXPECT_FALSE(s.vEnabled);
    f.ed.SetScrollBarsAlways(true);
    EXPECT_EQ(f.ed.ScrollInfo().vMax, 2);
    f.ed.SetScrollBarsAlways(false);
    f.ed.SetWordWrap(true);
    f.ed.SetWrapColumn(10);
    // With wrapping at column 10 no line is wider than the window, so there is no horizontal bar.
    EXPECT_FALSE(f.ed.ScrollInfo().hEnabled);

    f.ed.Clear();
    f.ed.InsertString(std::string(60000, '\n'));
    f.ed.InsertString(std::string(40000, '\n'));
    s = f.ed.ScrollInfo();
    EXPECT_EQ(s.vScale, 6); // n = 99992: (99992 div 32768) * 2
    EXPECT_EQ(s.vMax, 99992 / 6);
    f.ed.SetVerticalScroll(1000);
    EXPECT_EQ(f.ed.TopLine(), 6000);
}

// ---------------------------------------------------------------------------------------------
// Mouse

constexpr int kMargin = 15, kCw = 8, kLh = 16;
// Returns a pixel 1 inside the given column: 15 for the margin, then 8 per column before it.
// Column 4 starts at 15 + 24 = 39, so this gives 40.
int xOfCol(int col) {
    return kMargin + (col - 1) * kCw + 1;
}
// Returns a pixel 1 below the top of a 16-pixel row counted from 0.
int yOfRow(int row) {
    return row * kLh + 1;
}

TEST(EditorMouse, PressShiftPressAndDrag) {
    EditorFixture f("hello world\nsecond line\nthird");
    // Column 4's cell spans pixels 39 to 46. x = 42 lies in its left half and yields column 4. x =
    // 45 lies past the middle and rounds to column 5.
    EXPECT_EQ(f.ed.PointToPosition(xOfCol(4) + 2, yOfRow(0)), (TQedDisplayPos{1, 4}));
    EXPECT_EQ(f.ed.PointToPosition(xOfCol(4) + 5, yOfRow(0)), (TQedDisplayPos{1, 5}));
    // A point below the text and far to the right is clamped to the end of the last line, after
    // "third" at (3,6).
    EXPECT_EQ(f.ed.PointToPosition(xOfCol(19), yOfRow(7)), (TQedDisplayPos{3, 6}));
    f.ed.MouseDown(xOfCol(3), yOfRow(0), 0);
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{1, 3}));
    // The drag moves only the caret, so the press point stays the anchor once the button is
    // released.
    f.ed.MouseDrag(xOfCol(5), yOfRow(1));
    f.ed.MouseUp();
    EXPECT_EQ(f.ed.Anchor(), (TQedDisplayPos{1, 3}));
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{2, 5}));
    // A Shift press keeps the existing anchor at (1,3) and moves the caret to the clicked place.
    f.ed.MouseDown(xOfCol(2), yOfRow(2), ssShift);
    f.ed.MouseUp();
    EXPECT_EQ(f.ed.Anchor(), (TQedDisplayPos{1, 3}));
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{3, 2}));
}

TEST(EditorMouse, DraggingAboveTheWindowScrollsALinePerReading) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "line\n";
    EditorFixture f(text);
    f.ed.SetTopLine(10);
    f.ed.MouseDown(xOfCol(2), yOfRow(0), 0);
    f.ed.MouseDrag(xOfCol(2), -5);
    EXPECT_EQ(f.ed.TopLine(), 9);
    f.ed.MouseDrag(xOfCol(2), -5);
    EXPECT_EQ(f.ed.TopLine(), 8);
    EXPECT_EQ(f.Caret().Line, 8);
    EXPECT_EQ(f.ed.Anchor(), (TQedDisplayPos{10, 2}));
}

TEST(EditorMouse, MarginSelectsWholeLines) {
    EditorFixture f("one\ntwo\nthree");
    // A margin press selects the whole second line, including its break.
    f.ed.MouseDown(3, yOfRow(1), 0);
    EXPECT_EQ(f.ed.SelectionText(), "two\r\n");
    f.ed.MouseDrag(3, yOfRow(2)); // the last line: to its end
    EXPECT_EQ(f.ed.SelectionText(), "two\r\nthree");
    f.ed.MouseDrag(3, yOfRow(0)); // above the fixed end: caret at the start
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{1, 1}));
    EXPECT_EQ(f.ed.SelectionText(), "one\r\n");
    f.ed.MouseUp();
    // Shift: the anchor (line 2) stays the fixed end.
    f.ed.MouseDown(3, yOfRow(2), ssShift);
    EXPECT_EQ(f.ed.SelectionText(), "two\r\nthree");
}

TEST(EditorMouse, DoubleClicks) {
    // In `<a href="x">link  text</a>`, "href" spans columns 4 to 7 and "link" columns 13 to 16,
    // followed by two blanks.
    EditorFixture f("<a href=\"x\">link  text</a>\nnext para");
    f.ed.DoubleClick(xOfCol(5), yOfRow(0), 0);
    EXPECT_EQ(f.ed.SelectionText(), "href");
    f.ed.DoubleClick(xOfCol(14), yOfRow(0), 0);
    // The word selection takes the blanks after "link". The caret therefore ends at column 19, on
    // the 't' of "text".
    EXPECT_EQ(f.ed.SelectionText(), "link  ");
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{1, 19}));
    // Shift: the anchor is before the word, so the selection runs on to the word's end.
    f.ed.DoubleClick(xOfCol(3), yOfRow(1), ssShift);
    EXPECT_EQ(f.ed.SelectionText(), "link  text</a>\r\nnext ");
    // The margin: the paragraph without its line break.
    f.ed.DoubleClick(2, yOfRow(1), 0);
    // A double-click in the margin selects paragraph 2 without a line break after it, as it is the
    // last one.
    EXPECT_EQ(f.ed.SelectionText(), "next para");
    // A Shift double-click in the margin keeps the paragraph 2 selection and extends it to the
    // start of paragraph 1, leaving the caret there.
    f.ed.DoubleClick(2, yOfRow(0), ssShift);
    EXPECT_EQ(f.ed.SelectionText(), "<a href=\"x\">link  text</a>\r\nnext para");
    EXPECT_EQ(f.Caret(), (TQedDisplayPos{1, 1}));

    EditorFixture empty("");
    // In an empty text neither a word double-click nor a margin press finds anything to select.
    empty.ed.DoubleClick(xOfCol(1), yOfRow(0), 0);
    empty.ed.MouseDown(3, yOfRow(0), 0);
    EXPECT_FALSE(empty.ed.HasSelection());
}

// ---------------------------------------------------------------------------------------------
// Search and replace

struct SearchCase {
    // Name used as the instance name, so it must be unique and usable as a gtest name.
    const char* name;
    const char* text;
    // The selection is set from anchor to caret before Replace. Equal ends mean just a caret.
    TQedDisplayPos anchor, caret; // the selection before
    const char* find;
    const char* replace;
    // An OR of the so* flags, abbreviated below.
    std::uint8_t options;
    // Replace's result: -1 for not found or refused, 0 when a match is only selected, otherwise
    // the number of replacements made.
    std::int32_t expectResult;
    const char* expectText;
    // The selection that Replace must leave: a found match is selected from anchor to caret, in
    // the direction of the search.
    TQedDisplayPos expectAnchor, expectCaret;
};

// Lets gtest name a failing case by its name, instead of dumping the bytes of the struct.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchReplace : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchReplace, FindsSelectsAndReplaces) {
    const SearchCase& c = GetParam();
    EditorFixture f(c.text);
    f.ed.SetSelection(c.anchor.Line, c.anchor.Col, c.caret.Line, c.caret.Col, true);
    EXPECT_EQ(f.ed.Replace(c.find, c.replace, c.options), c.expectResult);
    EXPECT_EQ(f.Text(), c.expectText);
    EXPECT_EQ(f.ed.Anchor(), c.expectAnchor)
        << "anchor " << f.ed.Anchor().Line << "," << f.ed.Anchor().Col;
    EXPECT_EQ(f.Caret(), c.expectCaret) << "caret " << f.Caret().Line << "," << f.Caret().Col;
}

constexpr std::uint8_t B = soBackward, MC = soMatchCase, WT = soWholeText, R1 = soReplaceOnce,
                       RA = soReplaceAll, WW = soWholeWords, SEL = soSelectionOnly;

// Worked cases. Forward from (1,2) skips the "one" that the caret is inside and selects the next
// one at 9 to 12. In "one one one", the second match spans columns 5 to 8, past a scope ending at
// 7, so it is not found. In "xxxx", two non-overlapping "xx" matches shrink to "xx". Backward from
// (1,6) in "ab ab ab", only the two matches before the caret become "X".
const SearchCase kSearchCases[] = {
    {"ForwardFromTheCaret",
     "one two one",
     {1, 2},
     {1, 2},
     "one",
     "",
     0,
     0,
     "one two one",
     {1, 9},
     {1, 12}},
    {"NotFoundLeavesTheCaret", "abc", {1, 2}, {1, 2}, "x", "", 0, -1, "abc", {1, 2}, {1, 2}},
    {"CaseIgnoredByDefault", "One one", {1, 1}, {1, 1}, "one", "", 0, 0, "One one", {1, 1}, {1, 4}},
    {"MatchCase", "One one", {1, 1}, {1, 1}, "one", "", MC, 0, "One one", {1, 5}, {1, 8}},
    {"AccentedLettersFoldToo",
     "\xe9t\xe9",
     {1, 1},
     {1, 1},
     "\xc9T\xc9",
     "",
     0,
     0,
     "\xe9t\xe9",
     {1, 1},
     {1, 4}},
    {"BackwardFromTheEnd",
     "one two one",
     {1, 12},
     {1, 12},
     "one",
     "",
     B,
     0,
     "one two one",
     {1, 12},
     {1, 9}},
    {"BackwardFromAMatchFindsTheOneBefore",
     "one two one",
     {1, 9},
     {1, 9},
     "one",
     "",
     B,
     0,
     "one two one",
     {1, 4},
     {1, 1}},
    {"BackwardAcrossParagraphs",
     "abc\nxyz\nqq",
     {3, 2},
     {3, 2},
     "abc",
     "",
     B,
     0,
     "abc\nxyz\nqq",
     {1, 4},
     {1, 1}},
    {"WholeTextIgnoresTheCaret",
     "one two one",
     {1, 5},
     {1, 5},
     "one",
     "",
     WT,
     0,
     "one two one",
     {1, 1},
     {1, 4}},
    {"WholeWordsSkipsPartsOfWords",
     "bone one",
     {1, 1},
     {1, 1},
     "one",
     "",
     WW,
     0,
     "bone one",
     {1, 6},
     {1, 9}},
    {"WholeWordsAcceptsTagDelimiters",
     "<bone><one>",
     {1, 1},
     {1, 1},
     "one",
     "",
     WW,
     0,
     "<bone><one>",
     {1, 8},
     {1, 11}},
    {"WholeWordsBackward",
     "one bone",
     {1, 9},
     {1, 9},
     "one",
     "",
     B | WW,
     0,
     "one bone",
     {1, 4},
     {1, 1}},
    {"AcrossParagraphs",
     "abc\ndef\nxyz",
     {1, 1},
     {1, 1},
     "xyz",
     "",
     0,
     0,
     "abc\ndef\nxyz",
     {3, 1},
     {3, 4}},
    {"WithinTheSelectionOnly",
     "one one one",
     {1, 4},
     {1, 12},
     "one",
     "",
     SEL,
     0,
     "one one one",
     {1, 5},
     {1, 8}},
    {"SelectionScopeEndsAtItsEnd",
     "one one one",
     {1, 2},
     {1, 7},
     "one",
     "",
     SEL,
     -1,
     "one one one",
     {1, 2},
     {1, 7}},
    {"ReplaceAll",
     "a cat and a cat",
     {1, 1},
     {1, 1},
     "cat",
     "dog",
     RA | WT,
     2,
     "a dog and a dog",
     {1, 16},
     {1, 16}},
    {"ReplaceAllAcrossParagraphs",
     "aXb\nXX\nc",
     {1, 1},
     {1, 1},
     "x",
     "yy",
     RA | WT,
     3,
     "ayyb\nyyyy\nc",
     {2, 5},
     {2, 5}},
    {"ReplaceAllInTheSelectionRestoresIt",
     "aa aa aa",
     {1, 1},
     {1, 6},
     "aa",
     "bbb",
     RA | SEL,
     2,
     "bbb bbb aa",
     {1, 1},
     {1, 8}},
    {"ReplaceAllShrinking", "xxxx", {1, 1}, {1, 1}, "xx", "x", RA | WT, 2, "xx", {1, 3}, {1, 3}},
    {"ReplaceOnceReplacesTheMatchingSelectionAndFindsTheNext",
     "x y x",
     {1, 1},
     {1, 2},
     "x",
     "zz",
     R1,
     1,
     "zz y x",
     {1, 6},
     {1, 7}},
    {"ReplaceOnceWithoutAMatchingSelectionOnlyFinds",
     "x y x",
     {1, 2},
     {1, 2},
     "x",
     "zz",
     R1,
     0,
     "x y x",
     {1, 5},
     {1, 6}},
    // A whole word needs a delimiter (or the paragraph's end) on its right too.
    {"WholeWordsNeedTheRightEdge",
     "cats cat",
     {1, 1},
     {1, 1},
     "cat",
     "",
     WW,
     0,
     "cats cat",
     {1, 6},
     {1, 9}},
    // Backward, the scan goes on before each replacement, never into it.
    {"ReplaceAllBackwardSkipsItsReplacements",
     "ab ab",
     {1, 6},
     {1, 6},
     "ab",
     "[ab]",
     RA | B,
     2,
     "[ab] [ab]",
     {1, 5},
     {1, 5}},
    {"ReplaceAllBackwardFromTheCaret",
     "ab ab ab",
     {1, 6},
     {1, 6},
     "ab",
     "X",
     RA | B,
     2,
     "X X ab",
     {1, 2},
     {1, 2}},
    // After replacing the selected match the search goes on from the replacement's end.
    {"ReplaceOnceMovesPastItsReplacement",
     "faa",
     {1, 2},
     {1, 3},
     "a",
     "",
     R1,
     1,
     "fa",
     {1, 2},
     {1, 3}},
    {"ReplaceOnceOfAWiderReplacement",
     "faa",
     {1, 2},
     {1, 3},
     "a",
     "bb",
     R1,
     1,
     "fbba",
     {1, 4},
     {1, 5}},
    // Text with a line break is never matched: a selection across paragraphs is not replaced.
    {"ALineBreakInThePatternNeverMatches",
     "a\nb",
     {1, 1},
     {2, 2},
     "a\r\nb",
     "X",
     R1,
     -1,
     "a\nb",
     {1, 1},
     {2, 2}},
    {"ALineBreakInTheReplacementIsRefused",
     "abc",
     {1, 1},
     {1, 1},
     "b",
     "x\ny",
     RA | WT,
     -1,
     "abc",
     {1, 1},
     {1, 1}},
    {"ReplaceAllFindingNothingSaysNotFound",
     "abc",
     {1, 1},
     {1, 1},
     "x",
     "y",
     RA | WT,
     -1,
     "abc",
     {1, 1},
     {1, 1}},
};

// The generator turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Editor, SearchReplace, testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorSearch, ANulInTheReplacementIsRefused) {
    EditorFixture f("abc");
    // The replacement holds a NUL byte among its three bytes. It is refused with -1 before any
    // change is made.
    EXPECT_EQ(f.ed.Replace("b", std::string("x\0y", 3), RA | WT), -1);
    EXPECT_EQ(f.Text(), "abc");
}

TEST(EditorSearch, SearchesBetweenTwoEditsNeverJoinThemForUndo) {
    EditorFixture f("");
    f.ed.InsertString("a");
    // 255 searches between the two inserts must not merge them into one undo step. Each Undo takes
    // back exactly one insert.
    for (int i = 0; i < 255; ++i)
        f.ed.Search("zz", WT);
    f.ed.InsertString("b");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "a");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "");
}

TEST(EditorSearch, ReplaceAllIsOneUndoAndSearchReportsFound) {
    EditorFixture f("cat\ncat cat");
    int changes = 0;
    f.ed.OnChange = [&] { ++changes; };
    // Search ignores case by default, so "CAT" finds "cat". It returns true or false, not a
    // position.
    EXPECT_TRUE(f.ed.Search("CAT", soWholeText));
    EXPECT_FALSE(f.ed.Search("dog", soWholeText));
    // All three replacements raise OnChange only once, mark the host busy, and are taken back by a
    // single Undo.
    EXPECT_EQ(f.ed.Replace("cat", "dog", soReplaceAll | soWholeText), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_GT(f.host.busy, 0);
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "cat\ncat cat");
    // An empty search text is refused with -1.
    EXPECT_EQ(f.ed.Replace("", "x", soReplaceAll), -1);
}

TEST(EditorSearch, ReplacementErrorsAreReturnedAndReported) {
    EditorFixture f("ab ab");
    // "ab ab" is 5 bytes. Turning each "ab" into "abcd" would reach 9 bytes, over the 6 allowed.
    // Replace returns the error code itself and also reports it once through OnError.
    f.ed.SetParaLengthLimit(6);
    std::vector<ErrorCode> errors;
    f.ed.OnError = [&](ErrorCode& c) { errors.push_back(c); };
    EXPECT_EQ(f.ed.Replace("ab", "abcd", soReplaceAll | soWholeText), kErrParaTooLarge);
    EXPECT_EQ(errors, std::vector<ErrorCode>{kErrParaTooLarge});
}

// ---------------------------------------------------------------------------------------------
// Painting

struct Cell {
    // Value-initialised, so a cell nothing painted reads as NUL with color 0.
    char ch = 0;
    TQedColor text = 0, back = 0;
};

class GridCanvas : public TQedCanvas {
public:
    std::map<std::pair<int, int>, Cell> cells; // (row, column from 1)
    std::vector<std::pair<int, int>> marks;    // (glyph, row)
    // Records a fill as blank cells carrying its color as background, one per 8-pixel step from x.
    // Pixels left of the 15-pixel margin are skipped. Only the row holding y is marked, whatever
    // the height.
    void FillRect(int x, int y, int w, int, TQedColor color) override {
        for (int cx = x; cx < x + w; cx += kCw)
            if (cx >= kMargin) cells[{y / kLh, (cx - kMargin) / kCw + 1}] = {' ', 0, color};
    }
    // Stores each character in consecutive cells from the column at x, with its text and
    // background colors.
    void DrawChars(int x, int y, const char* s, int n, int, TQedColor text, TQedColor back,
                   bool) override {
        for (int i = 0; i < n; ++i)
            cells[{y / kLh, (x - kMargin) / kCw + 1 + i}] = {s[i], text, back};
    }
    // Records the bookmark number and the row where it is drawn.
    void DrawBookmark(int n, int, int y) override { marks.emplace_back(n, y / kLh); }
    // Reads columns 1 to cols of a row as characters. Cells never painted come back as NUL.
    std::string Row(int row, int cols) {
        std::string s;
        for (int c = 1; c <= cols; ++c)
            s += cells[{row, c}].ch;
        return s;
    }
    // Shows each cell as '#' when its background is clHighlight, otherwise as '.'.
    std::string Lit(int row, int cols) {
        std::string s;
        for (int c = 1; c <= cols; ++c)
            s += cells[{row, c}].back == clHighlight ? '#' : '.';
        return s;
    }
};

TEST(EditorPaint, TextTabsSelectionAndBookmarks) {
    // With tab size 4, "a\tb" paints as 'a', three blanks, then 'b' at column 5.
    EditorFixture f("a\tb\nsecond\nthird");
    f.ed.SetTabSize(4);
    f.ed.SetFocused(true);
    f.ed.SetSelection(1, 6, 2, 3, true);
    f.ed.SetMarkerAt(2, 3, 1);
    GridCanvas canvas;
    // 64 pixels make four 16-pixel rows. Row 3 lies past the three lines and is filled unselected.
    f.ed.Paint(canvas, {0, 0, 190, 64});
    EXPECT_EQ(canvas.Row(0, 7), "a   b  ");
    EXPECT_EQ(canvas.Row(1, 7), "second ");
    EXPECT_EQ(canvas.Lit(0, 7), ".....#."); // the line break cell
    EXPECT_EQ(canvas.Lit(1, 7), "##.....");
    EXPECT_EQ(canvas.Lit(3, 7), "......."); // past the end of the text
    EXPECT_EQ((canvas.cells[{0, 1}].text), clWindowText);
    EXPECT_EQ((canvas.cells[{1, 1}].text), clHighlightText);
    EXPECT_EQ(canvas.marks, (std::vector<std::pair<int, int>>{{2, 2}}));

    // Without focus a hidden selection is not shown; HideSelection off shows it.
    f.ed.SetFocused(false);
    GridCanvas unfocused;
    f.ed.Paint(unfocused, {0, 0, 190, 32});
    EXPECT_EQ(unfocused.Lit(1, 7), ".......");
    f.ed.SetHideSelection(false);
    GridCanvas shown;
    f.ed.Paint(shown, {0, 0, 190, 32});
    EXPECT_EQ(shown.Lit(1, 7), "##.....");
}

} // namespace
