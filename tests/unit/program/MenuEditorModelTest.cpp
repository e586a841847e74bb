// The right-button menu's editing rules and its stored form.

#include "app/MenuEditorModel.h"
#include "app/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Targets are identified by Name, which is what duplicate checks compare; captions keep their "&"
// access markers.
const TMenuTarget bold{"Bold1", "&Bold", TTargetKind::MenuItem};
const TMenuTarget italic{"Italic1", "&Italic", TTargetKind::MenuItem};
const TMenuTarget table{"CustomButton1", "Tbl", TTargetKind::CustomButton};
const TMenuTarget heading{"HeadingButton", "Hn", TTargetKind::Button};

// Collects the names in menu order so the whole menu can be compared in one expectation.
QStringList namesOf(const std::vector<TMenuTarget>& menu) {
    QStringList names;
    for (const TMenuTarget& t : menu)
        names << t.Name;
    return names;
}

} // namespace

// Appends new targets and refuses a Name already present, whatever the caption. A
// default-constructed target and the Unknown kind are refused, and refused drops leave the list
// unchanged.
TEST(MenuEditorModel, ADropAppendsOnceAndRefusesWhatIsNoCommand) {
    std::vector<TMenuTarget> menu;
    EXPECT_EQ(DropOnMenu(menu, bold), TDropResult::Appended);
    EXPECT_EQ(DropOnMenu(menu, table), TDropResult::Appended);
    EXPECT_EQ(DropOnMenu(menu, heading), TDropResult::Appended);
    // The same command again, even under another caption, is refused with the warning.
    EXPECT_EQ(DropOnMenu(menu, bold), TDropResult::AlreadyOnMenu);
    EXPECT_EQ(DropOnMenu(menu, {"Bold1", "Bold", TTargetKind::MenuItem}),
              TDropResult::AlreadyOnMenu);
    EXPECT_EQ(AlreadyOnMenuText(bold), "\"&Bold\" is already on the menu.");
    // Nothing pressed yet, or something that is neither a menu item nor a button.
    EXPECT_EQ(DropOnMenu(menu, TMenuTarget{}), TDropResult::Refused);
    EXPECT_EQ(DropOnMenu(menu, {"Editor", "Editor", TTargetKind::Unknown}), TDropResult::Refused);
    EXPECT_EQ(namesOf(menu), (QStringList{"Bold1", "CustomButton1", "HeadingButton"}));
}

// The returned index is the one to select. It stays the same when a later entry slides into place,
// becomes the new last index when the last entry goes, and comes back unchanged with the list
// untouched when it is out of range.
TEST(MenuEditorModel, RemoveSelectsTheNextOrTheLastEntry) {
    const struct {
        int remove;
        QStringList left;
        int selected;
    } cases[] = {
        {0, {"CustomButton1", "HeadingButton"}, 0},
        {1, {"Bold1", "HeadingButton"}, 1},
        {2, {"Bold1", "CustomButton1"}, 1},
        {3, {"Bold1", "CustomButton1", "HeadingButton"}, 3}, // none there: nothing happens
    };
    for (const auto& c : cases) {
        std::vector<TMenuTarget> menu{bold, table, heading};
        EXPECT_EQ(RemoveFromMenu(menu, c.remove), c.selected) << c.remove;
        EXPECT_EQ(namesOf(menu), c.left) << c.remove;
    }
    std::vector<TMenuTarget> one{bold};
    // Removing the only entry leaves nothing to select, so the result is -1.
    EXPECT_EQ(RemoveFromMenu(one, 0), -1);
    EXPECT_TRUE(one.empty());
}

// At either end the move returns the same index and leaves the list alone; otherwise it swaps with
// the neighbour and returns the new index.
TEST(MenuEditorModel, UpAndDownStopAtTheEnds) {
    std::vector<TMenuTarget> menu{bold, table, heading};
    EXPECT_EQ(MoveUpInMenu(menu, 0), 0);
    EXPECT_EQ(MoveDownInMenu(menu, 2), 2);
    EXPECT_EQ(namesOf(menu), (QStringList{"Bold1", "CustomButton1", "HeadingButton"}));
    EXPECT_EQ(MoveUpInMenu(menu, 2), 1);
    EXPECT_EQ(namesOf(menu), (QStringList{"Bold1", "HeadingButton", "CustomButton1"}));
    EXPECT_EQ(MoveDownInMenu(menu, 0), 1);
    EXPECT_EQ(namesOf(menu), (QStringList{"HeadingButton", "Bold1", "CustomButton1"}));
}

// With left 0, width 400 and kind 60, the last quarter starts at 300 and is wide enough. With left
// 0, width 200 and kind 190, the column would start left of the middle, so it is held at 0 + 200/2
// = 100.
TEST(MenuEditorModel, TheKindColumnIsTheLastQuarterOrWhatTheKindNeeds) {
    const struct {
        int left, width, kindWidth, expected;
    } cases[] = {
        {0, 400, 60, 300},  // fits in the last quarter
        {0, 300, 90, 206},  // "Custom Button" in a larger font: widened
        {10, 300, 90, 216}, // counted from the entry's left edge
        {0, 200, 190, 100}, // never past the middle
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindColumnLeft(c.left, c.width, c.kindWidth), c.expected)
            << c.left << " " << c.width << " " << c.kindWidth;
}

TEST(MenuEditorModel, CaptionsShowAsTheMenuShowsThemAndSortSo) {
    // A single "&" marks the access key and disappears, while "&&" shows as one "&". "R&&&D"
    // becomes "R&D".
    EXPECT_EQ(ShownCaption("&Save"), "Save");
    EXPECT_EQ(ShownCaption("&&"), "&");
    // A caption with both an access key and a doubled "&" shows one "&" and no other.
    EXPECT_EQ(ShownCaption("&Insert Current Date && Time"), "Insert Current Date & Time");
    EXPECT_EQ(ShownCaption("Date && &Time"), "Date & Time");
    EXPECT_EQ(ShownCaption("R&&&D"), "R&D");
    EXPECT_EQ(ShownCaption("Hn"), "Hn");
    std::vector<TMenuTarget> list{table, italic, heading, bold};
    // Sorting goes by shown caption: Bold, Hn, Italic, Tbl.
    SortByCaption(list);
    EXPECT_EQ(namesOf(list), (QStringList{"Bold1", "HeadingButton", "Italic1", "CustomButton1"}));
    EXPECT_EQ(TargetKindName(TTargetKind::CustomButton), "Custom Button");
    EXPECT_EQ(TargetKindName(TTargetKind::Button), "Button");
    EXPECT_EQ(TargetKindName(TTargetKind::MenuItem), "Menu Item");
    EXPECT_EQ(TargetKindName(TTargetKind::Unknown), "Unknown");
}

TEST(MenuEditorModel, TheStoredMenuIsRewrittenWhole) {
    QTemporaryDir dir;
    // Pointing the config home at a fresh folder keeps the store and ReadMenuNames away from real
    // settings.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    TSettingsStore store(SettingsKeyPath());
    store.WriteString("CustomMenuItems", "0", "Bold1");
    store.WriteString("CustomMenuItems", "1", "Gone1");
    store.WriteString("CustomMenuItems", "3", "AfterAGap");
    // Reading stops at the first missing key, so "AfterAGap" under key 3 is never reached.
    EXPECT_EQ(ReadMenuNames(), (QStringList{"Bold1", "Gone1"}));
    ASSERT_TRUE(WriteMenuNames({table}));
    EXPECT_EQ(ReadMenuNames(), QStringList{"CustomButton1"});
    // Writing replaces the whole section, so the old keys 1 and 3 are gone too.
    EXPECT_EQ(store.ReadSection("CustomMenuItems"), QStringList{"0=CustomButton1"});
}
