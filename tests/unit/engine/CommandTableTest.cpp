// Key translation through the command tables, the built-in tables and their stored form.

#include "editor/CommandTable.h"
#include "editor/Commands.h"
#include "editor/QedExceptions.h"
#include "editor/TableList.h"

#include <gtest/gtest.h>

using namespace qed;

namespace {

// One key press: the key, its shift state, and the command Translate must return for it.
struct Press {
    TQedKey key;
    unsigned shift;
    TQedCommand expect;
};

struct TranslationCase {
    const char* name;
    std::vector<std::string> active; // tables switched on, in list order; others off
    std::vector<Press> presses;
};

// Short names for shift states; N is zero, so {key, N} means no modifier, and C | S means Ctrl and
// Shift together.
constexpr unsigned N = 0, S = ssShift, C = ssCtrl, A = ssAlt;

// Clears every table, then switches on each named one; a name with no table throws ETableNotFound,
// so a misspelt name fails the case, and an empty list leaves every table off.
void activateOnly(TQedCommandProcessor& p, const std::vector<std::string>& names) {
    for (int i = 0; i < p.TableCount(); ++i)
        p.Table(i).Active = false;
    for (const std::string& n : names)
        p.Table(n).Active = true;
}

class Translation : public testing::TestWithParam<TranslationCase> {};

// One processor serves all the presses of a case, so a pending two-key sequence carries from one
// press to the next and the order of presses matters.
TEST_P(Translation, GivesTheCommandsInOrder) {
    TQedCommandProcessor p;
    activateOnly(p, GetParam().active);
    int step = 0;
    for (const Press& press : GetParam().presses) {
        // The message names the step, because several presses in a case share a key.
        EXPECT_EQ(p.Translate(press.key, press.shift), press.expect)
            << "press " << step << " (key " << int(press.key) << ", shift " << press.shift << ")";
        ++step;
    }
}

// In WordStar, Ctrl+Q waits and the next key completes the pair with or without Ctrl. An Alt or
// unbound second key is swallowed and nothing stays pending, so the same key again translates
// alone. Modifier keys alone keep a sequence pending. After Ctrl+P, only the next non-modifier key
// is treated as no command, and repeating it gives its binding. With Default and WordStar both on,
// Ctrl+X gives Default's ccCut instead of WordStar's ccDown, while Ctrl+S, which Default leaves
// unbound, still reaches WordStar.
const TranslationCase kTranslationCases[] = {
    {"DefaultMovesAndSelections",
     {"Default"},
     {{VK_LEFT, N, ccLeft},
      {VK_LEFT, C, ccWordLeft},
      {VK_LEFT, S, ccExtendLeft},
      {VK_LEFT, C | S, ccExtWordLeft},
      {VK_END, C | S, ccExtLastPage},
      {VK_NEXT, C, ccBotOfPage},
      {'Z', C, ccUndo},
      {'Z', C | S, ccRedo},
      {'7', C, ccGotoMarker7},
      {'7', C | S, ccSetMarker7},
      {VK_TAB, C, ccTab},
      {VK_RETURN, C, ccNewLine}}},
    {"PlainKeysAndEnterAreNotCommands",
     {"Default"},
     {{'A', N, ccNotCommand},
      {'A', S, ccNotCommand},
      {VK_RETURN, N, ccNotCommand},
      {VK_F2, N, ccNotCommand},
      {VK_LEFT, A, ccNotCommand}}},
    {"AltBackspaceIsRestore", {"Default"}, {{VK_BACK, A, ccRestore}, {VK_BACK, S, ccBack}}},
    {"ModifierKeysAloneAreNeverCommands",
     {"Default"},
     {{VK_SHIFT, S, ccNotCommand},
      {VK_CONTROL, C, ccNotCommand},
      {VK_MENU, A, ccNotCommand},
      {VK_CAPITAL, N, ccNotCommand},
      {VK_NUMLOCK, N, ccNotCommand},
      {VK_SCROLL, N, ccNotCommand}}},
    {"WordStarSequenceWithAndWithoutCtrl",
     {"WordStar"},
     {{'Q', C, ccWaitSecond},
      {'S', N, ccHome},
      {'Q', C, ccWaitSecond},
      {'S', C, ccHome},
      {'K', C, ccWaitSecond},
      {'3', N, ccSetMarker3},
      {'Q', C, ccWaitSecond},
      {'3', C, ccGotoMarker3}}},
    {"AltOnTheSecondKeySwallowsIt",
     {"WordStar"},
     {{'Q', C, ccWaitSecond}, {'S', A, ccSwallowed}, {'S', C, ccLeft}}},
    {"UnboundSecondKeyIsSwallowedThenStateIsIdle",
     {"WordStar"},
     {{'Q', C, ccWaitSecond}, {'B', N, ccSwallowed}, {'B', N, ccNotCommand}}},
    {"ShiftAloneKeepsTheSequencePending",
     {"WordStar"},
     {{'Q', C, ccWaitSecond},
      {VK_SHIFT, C | S, ccWaitSecond},
      {VK_CONTROL, C, ccWaitSecond},
      {'D', C, ccEnd}}},
    {"CtrlCharTakesTheNextKeyLiterally",
     {"WordStar"},
     {{'P', C, ccCtrlChar},
      {VK_CONTROL, C, ccNotCommand},
      {'S', C, ccNotCommand},
      {'S', C, ccLeft}}},
    {"CtrlCharBeforeAPrintableKey",
     {"WordStar"},
     {{'P', C, ccCtrlChar}, {'X', N, ccNotCommand}, {'X', C, ccDown}}},
    {"EarlierTableWinsWhenBothBindAKey",
     {"Default", "WordStar"},
     {{'Z', C, ccUndo},
      {'X', C, ccCut},
      {'S', C, ccLeft},
      {'Q', C, ccWaitSecond},
      {'L', N, ccRestore}}},
    {"GridKeysAndGapsFromDefault",
     {"Grid"},
     {{VK_LEFT, C, ccPageLeft},
      {VK_UP, C, ccTopLeftCell},
      {VK_DOWN, C, ccBotRightCell},
      {'Z', C, ccRestore},
      {VK_F2, N, ccTableEdit},
      {VK_LEFT, C | S, ccExtWordLeft},
      {VK_BACK, S, ccNotCommand},
      {VK_TAB, N, ccNotCommand},
      {'5', C, ccNotCommand}}},
    {"InactiveTablesAreNotSearched", {}, {{VK_LEFT, N, ccNotCommand}, {'Q', C, ccNotCommand}}},
};

// The name lambda turns each case's name into its test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, Translation, testing::ValuesIn(kTranslationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandTables, BuiltInTablesHaveTheirSizesOrderAndUniqueSequences) {
    TQedCommandProcessor p;
    // A new processor has three built-in tables, in this order, and only the first is active.
    ASSERT_EQ(p.TableCount(), 3);
    const std::pair<const char*, std::size_t> expected[] = {
        {"Default", 64}, {"WordStar", 40}, {"Grid", 38}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.Table(i).TableName, expected[i].first);
        EXPECT_EQ(p.Table(i).Active, i == 0);
        EXPECT_EQ(p.Table(i).Records().size(), expected[i].second);
    }
    // Every second key of the WordStar table counts with or without Ctrl.
    for (const TQedCommandRecord& r : p.Table("WordStar").Records()) {
        // Records with a second key must accept it under any Ctrl state, which is what lets the
        // WordStar cases finish a sequence with or without Ctrl.
        if (r.Key2) {
            EXPECT_EQ(r.SS2, kAnyCtrl);
        }
    }
}

// Codes and names are pinned both ways, so renumbering or renaming a command fails here.
TEST(CommandTables, CommandCodesKeepTheirNumbersAndNames) {
    const std::pair<TQedCommand, const char*> cases[] = {
        {0, "ccNone"},         {7, "ccCtrlChar"},     {31, "ccFirstPage"},
        {32, "ccGotoMarker0"}, {41, "ccGotoMarker9"}, {42, "ccHome"},
        {58, "ccSetMarker0"},  {68, "ccTab"},         {75, "ccWordRight"}};
    for (auto [code, name] : cases) {
        EXPECT_EQ(CommandName(code), name);
        EXPECT_EQ(CommandByName(name), code);
    }
    // 76 and ccUserFirst have no name, and an unknown name gives a false value instead of a code.
    EXPECT_EQ(CommandName(76), "");
    EXPECT_EQ(CommandName(ccUserFirst), "");
    EXPECT_FALSE(CommandByName("ccBogus"));
}

// Names match regardless of case, and CreateCommandTable makes clashing or empty names unique.
// Traced here: "" becomes "(Unknown)", a second "" becomes "(Unknown)1", "grid" clashes with
// "Grid" and becomes "grid1", a second "Keys7" becomes "Keys1", and "Keys1" then becomes "Keys2".
TEST(CommandTables, NamesAreFoundWithoutCaseAndMadeUnique) {
    TQedCommandProcessor p;
    EXPECT_EQ(&p.Table("wordstar"), &p.Table(1));
    EXPECT_EQ(p.CreateCommandTable("", true).TableName, "(Unknown)");
    EXPECT_EQ(p.CreateCommandTable("", true).TableName, "(Unknown)1");
    EXPECT_EQ(p.CreateCommandTable("grid", true).TableName, "grid1");
    EXPECT_EQ(p.CreateCommandTable("Keys7", true).TableName, "Keys7");
    EXPECT_EQ(p.CreateCommandTable("Keys7", true).TableName, "Keys1");
    EXPECT_EQ(p.CreateCommandTable("Keys1", true).TableName, "Keys2");
    // Unknown names and out-of-range indexes throw instead of returning some table.
    EXPECT_THROW(p.Table("Emacs"), ETableNotFound);
    EXPECT_THROW(p.Table(99), ETableNotFound);
    EXPECT_THROW(p.RemoveTable("Emacs"), ETableNotFound);
    // Removal also matches regardless of case; IndexOf then gives -1.
    p.RemoveTable("GRID");
    EXPECT_EQ(p.IndexOf("Grid"), -1);
}

// Record initializers give the first key, its shift, the second key, its shift and then the
// command, as the Ctrl+K then B record in the list test shows when translated.
TEST(CommandTables, AddingABoundSequenceIsRefused) {
    TQedCommandProcessor p;
    // Left without modifiers is already bound in Default, so even a different command is refused.
    EXPECT_THROW(p.AddCommand("Default", {VK_LEFT, 0, 0, 0, ccRight}), EDuplicateCommand);
    EXPECT_THROW(p.AddCommand("NoSuchTable", {'Q', kCtrlBit, 0, 0, 256}), ETableNotFound);
    // The table name matches regardless of case; 256 lies outside the built-in commands and
    // Translate returns it unchanged.
    p.AddCommand("default", {'Q', kCtrlBit, 0, 0, 256});
    EXPECT_EQ(p.Translate('Q', ssCtrl), 256);
    // The exception's message text is fixed and checked word for word.
    try {
        p.AddCommand("Default", {'Q', kCtrlBit, 0, 0, 300});
        FAIL() << "duplicate accepted";
    } catch (const EDuplicateCommand& e) {
        EXPECT_STREQ(e.what(), "Duplicate command found while adding a new command to the table");
    }
}

// TranslateChar takes a character, not a key code: the control character with ssCtrl starts the
// Ctrl+Q sequence, the lowercase 's' completes it, and 'a' with nothing pending is no command.
TEST(CommandTables, CharacterMessagesUseTheKeyboardShiftState) {
    TQedCommandProcessor p;
    activateOnly(p, {"WordStar"});
    EXPECT_EQ(p.TranslateChar('\x11', ssCtrl), ccWaitSecond); // Ctrl+Q as a control character
    EXPECT_EQ(p.TranslateChar('s', N), ccHome);
    EXPECT_EQ(p.TranslateChar('a', N), ccNotCommand);
}

// Built-in tables are written as differences from their defaults and user tables are written in
// full; rebinding a key to ccNone is stored as a removed binding.
TEST(TableList, WritesOnlyDifferencesForBuiltInTables) {
    TQedCommandProcessor p;
    p.Table("Default").Rebind(TQedCommandRecord{VK_LEFT, 0, 0, 0, 0}.KeySequence(), ccRight);
    p.Table("Default").Rebind(TQedCommandRecord{'Z', kCtrlBit, 0, 0, 0}.KeySequence(), ccNone);
    p.AddCommand("Default", {'Q', kCtrlBit, 0, 0, 256});
    TQedCommandTable& mine = p.CreateCommandTable("Mine", false);
    mine.Add({VK_F2, 0, 0, 0, ccTableEdit});
    mine.Add({'K', kCtrlBit, 'B', kAnyCtrl, 300});

    const TQedTableList stored = WriteTableList(p);
    // Three built-in tables plus "Mine".
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0],
              (TQedStoredTable{
                  "Default",
                  true,
                  {{0x0000045A, ccNone}, {0x00000025, ccRight}, {0x00000451, TQedCommand(256)}}}));
    // WordStar was not changed, so it is written with no pairs and stays inactive, as on a new
    // processor.
    EXPECT_TRUE(stored[1].Pairs.empty());
    EXPECT_FALSE(stored[1].Active);
    EXPECT_EQ(stored[3],
              (TQedStoredTable{"Mine", false, {{0x00000071, ccTableEdit}, {0x8042044B, 300}}}));

    // A fresh processor read back from the text form must write the same list and translate like
    // the edited one: Left gives ccRight, Ctrl+Z gives nothing, and Ctrl+Q gives the user code
    // 256.
    TQedCommandProcessor back;
    ReadTableList(back, TableListFromText(TableListToText(stored)));
    EXPECT_EQ(WriteTableList(back), stored);
    EXPECT_EQ(back.Translate(VK_LEFT, 0), ccRight);
    EXPECT_EQ(back.Translate('Z', ssCtrl), ccNotCommand);
    EXPECT_EQ(back.Translate('Q', ssCtrl), 256);
    // "Mine" was created and stored inactive, so it has to be switched on before its keys
    // translate.
    back.Table("Mine").Active = true;
    EXPECT_EQ(back.Translate('K', ssCtrl), ccWaitSecond);
    EXPECT_EQ(back.Translate('B', ssCtrl), 300);
}

// Names with quotes and backslashes, an empty name and an empty table all survive the text round
// trip; a pair line may end in CR LF and be followed by a blank line.
TEST(TableList, TextFormKeepsOddNamesAndRejectsDamage) {
    const TQedTableList odd = {{"say \"hi\" \\ there", true, {{0xFFFFFFFF, 65535}}},
                               {"", false, {}}};
    EXPECT_EQ(TableListFromText(TableListToText(odd)), odd);
    EXPECT_EQ(TableListFromText("\"A\" 1 00000025=46\r\n\n"),
              (TQedTableList{{"A", true, {{0x25, ccLeft}}}}));
    // Each string breaks one rule (unquoted name, unclosed quote, active flag 2, pair without '=',
    // non-hex key, empty command, command above the 65535 the odd table accepts, nine-digit key,
    // doubled space, negative key, negative command), and each must throw.
    for (const char* bad :
         {"Default 1", "\"Default 1", "\"Default\" 2", "\"D\" 1 25", "\"D\" 1 zz=3",
          "\"D\" 1 25=", "\"D\" 1 25=70000", "\"D\" 1 123456789=1", "\"D\" 1  25=1", "\"D\" 1 -1=3",
          "\"D\" 1 25=-3"}) {
        EXPECT_THROW(TableListFromText(bad), ECmdProcessorError) << bad;
    }
}

} // namespace
