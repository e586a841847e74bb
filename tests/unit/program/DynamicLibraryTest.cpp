// Where a library named without a folder is looked for: beside the program in the build tree,
// then in the installed program's own library folder, then through the dynamic loader.

#include "platform/DynamicLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DynamicLibrary;

TEST(DynamicLibraryTest, ANameIsTriedBesideTheProgramThenInItsInstalledLibraryFolder) {
    EXPECT_EQ(DynamicLibrary::candidates("TIDY32", "/opt/q/bin"),
              (QStringList{"/opt/q/bin/libTIDY32.so", "/opt/q/bin/TIDY32.so",
                           "/opt/q/bin/../lib/quillant32/libTIDY32.so",
                           "/opt/q/bin/../lib/quillant32/TIDY32.so", "libTIDY32.so", "TIDY32.so"}));
    EXPECT_EQ(DynamicLibrary::candidates("/x/y.so", "/opt/q/bin"), QStringList{"/x/y.so"});
}

TEST(DynamicLibraryTest, TheInstalledLayoutLoads) {
    // bin/ and lib/quillant32/ as `cmake --install` lays them out.
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath("lib/quillant32"));
    ASSERT_TRUE(QFile::copy(REAL_TIDY, prefix.filePath("lib/quillant32/libTIDY32.so")));
    DynamicLibrary lib;
    bool loaded = false;
    for (const QString& c : DynamicLibrary::candidates("TIDY32", prefix.filePath("bin")))
        if (QFile::exists(c)) {
            loaded = lib.load(c);
            break;
        }
    EXPECT_TRUE(loaded) << lib.error().toStdString();
    EXPECT_NE(lib.symbol("HTMLTidy"), nullptr);
}
