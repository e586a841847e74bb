// The external tools as the settings keep them.

#include "app/Settings.h"
#include "app/ToolsMenu.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ToolsStore : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TSettingsStore store{SettingsKeyPath()};
    void SetUp() override { qputenv("XDG_CONFIG_HOME", dir.path().toUtf8()); }
};

// Count claims two billion tools, but only numbers that have a value matter: Param3 gives a count
// of 4, and the time limit shows nothing steps through the claimed count.
TEST_F(ToolsStore, ADamagedCountCostsNothing) {
    store.WriteString("Tools", "Title0", "Lint");
    store.WriteString("Tools", "Program0", "lint");
    store.WriteString("Tools", "Param3", "%f");
    store.WriteInteger("Tools", "Count", 2000000000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(StoredToolCount(), 4); // up to the highest number that has a value
    const std::vector<TToolItem> tools = ReadTools();
    ASSERT_EQ(tools.size(), 4u);
    EXPECT_EQ(tools[0].Program, "lint");
    EXPECT_EQ(tools[3].Param, "%f");
    EXPECT_LT(clock.elapsed(), 2000);
    store.WriteInteger("Tools", "Count", -5);
    // A negative count gives no tools.
    EXPECT_EQ(StoredToolCount(), 0);
}

TEST_F(ToolsStore, CountBoundsWhatIsReadAndWritesLeaveOldValues) {
    // Each tool is written as title, program, working folder and parameters, numbered from 0.
    WriteTools({{"A", "a", "/w", ""}, {"B", "", "", "%u"}, {"C", "c", "", "%f"}});
    EXPECT_EQ(store.ReadString("Tools", "WorkDir0", "?"), "/w");
    EXPECT_EQ(store.ReadString("Tools", "Param2", "?"), "%f");
    // Writing one tool sets the count to 1 and leaves the entries numbered 1 and 2 in the file.
    WriteTools({{"A", "a", "", ""}});
    EXPECT_EQ(store.ReadInteger("Tools", "Count", -1), 1);
    EXPECT_EQ(store.ReadString("Tools", "Title2", "?"), "C"); // left, and ignored
    // Reading stops at the stored count, and the rewritten entry's empty folder replaces the old
    // /w.
    ASSERT_EQ(ReadTools().size(), 1u);
    EXPECT_EQ(ReadTools()[0].WorkDir, "");
}
