// The undo history: its record layout, merging, groups, discarding and replay through the store.

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace qed;
using namespace enginetest;

namespace {

// Types s at (para, pos) one character at a time, as the editor does.
void type(TParaList& l, std::int32_t para, std::int32_t pos, const std::string& s) {
    for (char c : s)
        l.InsertChars(para, pos++, 1, &c);
}

TEST(UndoBuffer, RecordLayoutIsLittleEndianWithPreviousSizeLinks) {
    struct Owner : TUndoNodeOwner {
        void FreeDetachedNode(NodeHandle) override {}
    } owner;
    TUndoBuffer u(&owner, 256);
    ASSERT_TRUE(u.Add(ukInsertChars, true, 0x01020304, 0x0a0b0c0d, 3, "xyz"));
    ASSERT_TRUE(u.Add(ukCaret, false, 2, 5, 0, nullptr));
    const std::uint8_t* r0 = u.RecordAt(0).Address();
    const std::uint8_t expect0[] = {0,    0,    0x81, 1, 4, 3,   2,   1,  0x0d,
                                    0x0c, 0x0b, 0x0a, 3, 0, 'x', 'y', 'z'};
    EXPECT_EQ(std::vector<std::uint8_t>(r0, r0 + sizeof expect0),
              std::vector<std::uint8_t>(expect0, expect0 + sizeof expect0));
    TUndoNode r1 = u.RecordAt(17);
    EXPECT_EQ(r1.PrevSize(), 17);
    EXPECT_EQ(r1.Kind(), ukCaret);
    EXPECT_FALSE(r1.Modified());
    EXPECT_EQ(r1.Group(), 2); // each record outside a group is a group of its own
    EXPECT_EQ(u.FreeBytes(), 256 - 17 - 14);
    EXPECT_EQ(u.TopOffset(), 17u);

    TUndoRecord out;
    ASSERT_TRUE(u.PopUndo(out));
    EXPECT_EQ(out.Kind, ukCaret);
    EXPECT_EQ(u.PeekUndoGroup(), 1);
    EXPECT_EQ(u.PeekRedoGroup(), 2);
    ASSERT_TRUE(u.PopUndo(out));
    EXPECT_EQ(out.Para, 0x01020304);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Data), out.Length), "xyz");
    EXPECT_EQ(u.PeekUndoGroup(), -1);
    EXPECT_FALSE(u.PopUndo(out));
    ASSERT_TRUE(u.PopRedo(false, out));
    EXPECT_FALSE(u.RecordAt(0).Modified()); // redo writes the flag it is given
    EXPECT_EQ(u.UndoCount(), 1);
    EXPECT_EQ(u.RedoCount(), 1);
}

TEST(UndoBuffer, TypingMergesIntoOneRecordAndOneUndo) {
    TParaList l(nullptr, false);
    fill(l, {"012345"});
    type(l, 1, 3, "abc");
    EXPECT_EQ(l.UndoBuffer().UndoCount(), 1);
    TUndoNode top = l.UndoBuffer().RecordAt(l.UndoBuffer().TopOffset());
    EXPECT_EQ(top.Kind(), ukInsertChars);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(top.Data()), top.Length()), "abc");
    TParaPos caret;
    ASSERT_TRUE(l.Undo(caret));
    EXPECT_EQ(paras(l), (Paras{"012345"}));
    EXPECT_EQ(caret, (TParaPos{1, 3}));
    EXPECT_FALSE(l.Modified());
    ASSERT_TRUE(l.Redo(caret));
    EXPECT_EQ(paras(l), (Paras{"01abc2345"}));
    EXPECT_TRUE(l.Modified());
}

TEST(UndoBuffer, DeletesMergeInTextOrder) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> positions; // one character deleted at each
        std::int32_t recordPos;
        std::string data;
    } cases[] = {
        {"backspaces", {5, 4, 3}, 3, "cde"},
        {"forward deletes", {3, 3, 3}, 3, "cde"},
    };
    for (const auto& c : cases) {
        TParaList l(nullptr, false);
        fill(l, {"abcdefg"});
        for (std::int32_t p : c.positions)
            l.DeleteChars(1, p, 1);
        EXPECT_EQ(paras(l), (Paras{"abfg"})) << c.name;
        ASSERT_EQ(l.UndoBuffer().UndoCount(), 1) << c.name;
        TUndoNode top = l.UndoBuffer().RecordAt(l.UndoBuffer().TopOffset());
        EXPECT_EQ(top.Kind(), ukDeleteChars);
        EXPECT_EQ(top.Pos(), c.recordPos) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(top.Data()), top.Length()), c.data) << c.name;
        TParaPos caret;
        l.Undo(caret);
        EXPECT_EQ(paras(l), (Paras{"abcdefg"})) << c.name;
    }
}

TEST(UndoBuffer, OverwritesMergeAndRestore) {
    TParaList l(nullptr, false);
    fill(l, {"abcdef"});
    l.ReplaceChars(1, 2, 1, "X", 1);
    l.ReplaceChars(1, 3, 1, "Y", 1);
    l.ReplaceChars(1, 4, 1, "Z", 1);
    EXPECT_EQ(paras(l), (Paras{"aXYZef"}));
    ASSERT_EQ(l.UndoBuffer().UndoCount(), 1);
    TUndoNode top = l.UndoBuffer().RecordAt(l.UndoBuffer().TopOffset());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(top.Data()), top.Length()),
              std::string("bcd\0XYZ\0", 8));
    TParaPos caret;
    l.Undo(caret);
    EXPECT_EQ(paras(l), (Paras{"abcdef"}));
    l.Redo(caret);
    EXPECT_EQ(paras(l), (Paras{"aXYZef"}));
}

TEST(UndoBuffer, ReplacementsOfOtherLengthsMergeOnlyWhereTheyFollow) {
    TParaList l(nullptr, false);
    fill(l, {"abcdefgh"});
    l.ReplaceChars(1, 2, 1, "XYZ", 3); // aXYZcdefgh
    l.ReplaceChars(1, 3, 1, "Q", 1);   // inside what was just put in: a record of its own
    l.ReplaceChars(1, 4, 2, "", 0);    // right after that one: merges with it
    EXPECT_EQ(paras(l), (Paras{"aXQdefgh"}));
    TParaPos caret;
    l.Undo(caret);
    EXPECT_EQ(paras(l), (Paras{"aXYZcdefgh"}));
    l.Undo(caret);
    EXPECT_EQ(paras(l), (Paras{"abcdefgh"}));
}

TEST(UndoBuffer, AMultiLinePasteIsOneStepAndANewChangeDropsRedo) {
    TParaList l(nullptr, false);
    fill(l, {"start end"});
    std::int32_t para = 1, pos = 7;
    l.InsertText(para, pos, "one\r\ntwo\r\nthree ");
    EXPECT_EQ(paras(l), (Paras{"start one", "two", "three end"}));
    EXPECT_GT(l.UndoBuffer().UndoCount(), 1);
    TParaPos caret;
    ASSERT_TRUE(l.Undo(caret));
    EXPECT_EQ(paras(l), (Paras{"start end"}));
    EXPECT_FALSE(l.Undo(caret));
    EXPECT_GT(l.UndoBuffer().RedoCount(), 0);
    l.InsertChars(1, 1, 1, "x");
    EXPECT_EQ(l.UndoBuffer().RedoCount(), 0);
    EXPECT_FALSE(l.Redo(caret));
}

TEST(UndoBuffer, NestedGroupsCloseAtTheOutermostLevel) {
    TParaList l(nullptr, false);
    fill(l, {"abc"});
    const bool outer = l.BeginGroup();
    l.InsertChars(1, 1, 1, "x");
    const bool inner = l.BeginGroup();
    l.InsertChars(1, 1, 1, "y");
    l.EndGroup(inner);
    EXPECT_TRUE(l.UndoBuffer().InGroup());
    l.InsertChars(1, 1, 1, "z");
    l.EndGroup(outer);
    EXPECT_FALSE(l.UndoBuffer().InGroup());
    TParaPos caret;
    l.Undo(caret);
    EXPECT_EQ(paras(l), (Paras{"abc"}));
}

TEST(UndoBuffer, WithoutHistoryEditingStillWorks) {
    TParaList l(nullptr, false, 0);
    fill(l, {"abc"});
    std::int32_t para = 1, pos = 2;
    EXPECT_EQ(l.InsertText(para, pos, "x\r\ny"), kOk);
    l.DeleteRegion(1, 1, 2, 2);
    EXPECT_EQ(paras(l), (Paras{"bc"}));
    TParaPos caret;
    EXPECT_FALSE(l.Undo(caret));
    EXPECT_EQ(paras(l), (Paras{"bc"}));
}

TEST(UndoBuffer, ARecordLargerThanTheBlockEmptiesTheHistory) {
    TParaList l(nullptr, false, 64);
    fill(l, {"abc"});
    l.InsertChars(1, 1, 1, "x");
    EXPECT_EQ(l.UndoBuffer().UndoCount(), 1);
    const std::string big(100, 'y');
    l.DeleteChars(1, 1, 1);
    l.InsertChars(1, 1, std::int32_t(big.size()), big.data());
    EXPECT_EQ(l.UndoBuffer().UndoCount(), 0);
    TParaPos caret;
    EXPECT_FALSE(l.Undo(caret));
    EXPECT_EQ(paras(l), (Paras{big + "abc"}));
}

TEST(UndoBuffer, AGroupIsNeverKeptInPart) {
    TParaList l(nullptr, false, 100);
    fill(l, {"abc"});
    l.InsertChars(1, 1, 1, "1"); // an older group
    std::int32_t para = 1, pos = 1;
    // Many records in one group: more than the block holds.
    l.InsertText(para, pos, "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
    EXPECT_FALSE(l.UndoBuffer().Overflow()); // closed with the group
    TParaPos caret;
    // Neither the partial group nor anything older can be undone.
    EXPECT_FALSE(l.Undo(caret));
    EXPECT_EQ(l.ParaCount(), 7);
    // History starts again with the next change.
    l.InsertChars(1, 1, 1, "z");
    EXPECT_TRUE(l.Undo(caret));
    EXPECT_EQ(paras(l).front(), "a");
}

TEST(UndoBuffer, WhenFullTheOldestWholeGroupsGo) {
    // 26 records of 19 bytes leave 5 bytes: one discarded group would make room for the next
    // record, the sixteenth of the block (31 bytes) takes two.
    TParaList l(nullptr, false, 499);
    fill(l, {"", ""});
    // Each typed word (a new place, so no merging) is a group of one 19-byte record.
    const TUndoBuffer& u = l.UndoBuffer();
    int reclaims = 0;
    for (int i = 0; i < 60; ++i) {
        const std::uint32_t before = u.UndoCount();
        l.InsertChars(1, 1, 5, "word ");
        if (u.UndoCount() <= before) {
            // Discarding frees at least a sixteenth of the block at a time, in whole groups.
            ++reclaims;
            EXPECT_GE(u.FreeBytes() + 19, 499u / 16) << "word " << i;
        }
    }
    EXPECT_GT(reclaims, 0);
    EXPECT_LT(u.UndoCount(), 60);
    EXPECT_GT(u.UndoCount(), 20);
    EXPECT_EQ(u.RecordAt(0).PrevSize(), 0);
    int undone = 0;
    TParaPos caret;
    while (l.Undo(caret))
        ++undone;
    EXPECT_EQ(undone, u.RedoCount());
    EXPECT_EQ(l.ParaLength(1), (60 - undone) * 5);
}

TEST(UndoBuffer, UndoingPastASaveLeavesTheTextModified) {
    TParaList l(nullptr, false);
    fill(l, {"abc"});
    l.InsertChars(1, 4, 1, "d");
    // saved
    l.SetModified(false);
    l.UndoBuffer().MarkAllModified();
    TParaPos caret;
    l.Undo(caret);
    EXPECT_TRUE(l.Modified());
    // A change after the save undoes back to unmodified.
    l.Redo(caret);
    l.SetModified(false);
    l.UndoBuffer().MarkAllModified();
    l.InsertChars(1, 1, 1, "z");
    l.Undo(caret);
    EXPECT_FALSE(l.Modified());
}

TEST(UndoBuffer, DeletedParagraphsComeBackAsTheSameNodes) {
    TParaList l(nullptr, false);
    fill(l, {"a", "b", "c", "d"});
    const TParaNode* b = l.GetPara(2);
    l.DeleteRegion(2, 1, 4, 1);
    EXPECT_EQ(paras(l), (Paras{"a", "d"}));
    TParaPos caret;
    l.Undo(caret);
    EXPECT_EQ(paras(l), (Paras{"a", "b", "c", "d"}));
    EXPECT_EQ(l.GetPara(2), b);
    l.Redo(caret);
    EXPECT_EQ(paras(l), (Paras{"a", "d"}));
    // Clearing frees what the records keep (the sanitizer build checks for leaks).
    l.UndoBuffer().Clear();
    EXPECT_EQ(l.UndoBuffer().UndoCount(), 0);
    EXPECT_EQ(l.UndoBuffer().FreeBytes(), l.UndoBuffer().Size());
}

TEST(UndoBuffer, ChangingTheSizeStartsAnEmptyHistory) {
    TParaList l(nullptr, false);
    fill(l, {"a", "b"});
    l.DeleteRegion(1, 1, 2, 1);
    l.SetUndoBufferSize(100);
    EXPECT_EQ(l.UndoBuffer().Size(), 100);
    TParaPos caret;
    EXPECT_FALSE(l.Undo(caret));
}

} // namespace

TEST(UndoBuffer, AWholePageEditFitsALargeHistoryAndAChangeThatDoesNotIsReported) {
    std::string page;
    for (int i = 0; i < 600; ++i)
        page += "<p>A line of the page, long enough to count for something.</p>\n";
    EditorFixture f(page);
    int lost = 0;
    f.ed.OnChangeNotUndoable = [&] { ++lost; };
    f.ed.SetUndoBufferSize(32 * 1024 * 1024);
    f.ed.SelectAll(true);
    f.ed.ExecuteCommand(ccChar, 'x');
    EXPECT_EQ(f.Text(), "x");
    EXPECT_EQ(lost, 0);
    f.ed.Undo();
    EXPECT_EQ(f.Text() + "\n", page + "\n");

    // The same edit in a small history cannot be kept, and the owner hears so once.
    f.ed.SetUndoBufferSize(8192);
    f.ed.SelectAll(true);
    f.ed.ExecuteCommand(ccChar, 'x');
    EXPECT_EQ(lost, 1);
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "x");
    f.ed.ExecuteCommand(ccChar, 'y'); // small changes fit again, and are not reported
    EXPECT_EQ(lost, 1);
}
