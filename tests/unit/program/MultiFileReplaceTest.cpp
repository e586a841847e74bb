// Replacement over files on disk: the bytes of one file, the file itself, the folder listing
// and the result lines.

#include "document/MultiFileReplace.h"
#include "fileio/InOutError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using qed::TQedEncoding;

// A missing file yields a marker no expected content equals, so the comparison fails visibly.
std::string bytesOf(const std::string& name) {
    QFile f(QString::fromStdString(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

// Writes exactly the bytes given, embedded NULs included, truncating any earlier content. The
// ASSERT ends only this helper.
void write(const std::string& name, std::string_view bytes) {
    QFile f(QString::fromStdString(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qsizetype(bytes.size()));
}

// Find and replace are code points; the test expects them encoded in the text's own encoding, with
// count being the expected return.
struct TextCase {
    const char* what;
    std::string text;
    TQedEncoding enc;
    std::u32string find, replace;
    bool matchCase;
    std::string expected;
    int count;
};

// "a.a" doubling to "aa.aa" shows inserted text is not scanned again, and "aaa" with "aa" gives
// "ba", so matches never overlap. Case folding covers é and É in both encodings, CR, NUL and 0x1A
// survive, and a match may span CR LF.
TEST(ReplaceInText, ReplacesOnlyTheMatchedBytes) {
    const TQedEncoding U = TQedEncoding::Utf8, W = TQedEncoding::Windows1252;
    const std::vector<TextCase> cases = {
        {"doubling ends", "a.a", U, U"a", U"aa", true, "aa.aa", 2},
        {"match case", "Foo FOO foo", U, U"foo", U"x", true, "Foo FOO x", 1},
        {"ignore case", "Foo FOO foo", U, U"foo", U"x", false, "x x x", 3},
        {"no overlap", "aaa", U, U"aa", U"b", true, "ba", 1},
        {"é in UTF-8", "caf\xC3\xA9 CAF\xC3\x89", U, U"é", U"e", true, "cafe CAF\xC3\x89", 1},
        {"é in Windows-1252", "caf\xE9 CAF\xC9", W, U"é", U"e", true, "cafe CAF\xC9", 1},
        {"É folds in UTF-8", "caf\xC3\xA9 CAF\xC3\x89", U, U"é", U"e", false, "cafe CAFe", 2},
        {"É folds in Windows-1252", "caf\xE9 CAF\xC9", W, U"é", U"e", false, "cafe CAFe", 2},
        {"replacement in 1252", "a", W, U"a", U"ü", true, "\xFC", 1},
        {"LF kept", "x\ny\n", U, U"y", U"z", true, "x\nz\n", 1},
        {"no final break", "x\r\nx", U, U"x", U"yy", true, "yy\r\nyy", 2},
        {"lone CR, NUL, 0x1A", std::string("a\rb\0a\x1A", 6), W, U"a", U"c", true,
         std::string("c\rb\0c\x1A", 6), 2},
        {"across a line end", "a\r\nb", U, U"a\r\nb", U"c", true, "c", 1},
        {"no match", "abc", U, U"x", U"y", true, "abc", 0},
        {"empty replacement does nothing", "abc", U, U"b", U"", true, "abc", 0},
        {"unrepresentable find", "a&#256;", W, U"\u0100", U"y", true, "a&#256;", 0},
    };
    for (const TextCase& c : cases) {
        // A copy is taken because ReplaceInText edits the text in place.
        std::string text = c.text;
        EXPECT_EQ(ReplaceInText(text, c.enc, c.find, c.replace, c.matchCase), c.count) << c.what;
        EXPECT_EQ(text, c.expected) << c.what;
    }
}

// Each test gets a fresh temporary folder. entries also lists hidden and system files, so a
// leftover temporary file would show up.
class Folder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QTemporaryDir dir_;
};

// The file is read-only, so any write would fail. Equal times and inode show it was neither
// rewritten nor replaced.
TEST_F(Folder, FileWithoutMatchIsNeverWritten) {
    write(path("a.htm"), "nothing here\n");
    ::chmod(path("a.htm").c_str(), 0444); // a write would fail
    struct stat before {};
    ASSERT_EQ(::stat(path("a.htm").c_str(), &before), 0);
    EXPECT_EQ(ReplaceInFile(path("a.htm"), U"zz", U"y", true), 0);
    struct stat after {};
    ASSERT_EQ(::stat(path("a.htm").c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(bytesOf(path("a.htm")), "nothing here\n");
}

TEST_F(Folder, ChangedFileKeepsItsBytesModeAndEncoding) {
    // Eighteen bytes including NUL, 0x1A, CR and 0xFF check that binary content survives a rewrite
    // around the two matches.
    const std::string picture = std::string("GIF89a\0\x1A\r\xFFtag\n\0tag", 18);
    write(path("p.gif"), picture);
    ::chmod(path("p.gif").c_str(), 0640);
    EXPECT_EQ(ReplaceInFile(path("p.gif"), U"tag", U"TAG", true), 2);
    EXPECT_EQ(bytesOf(path("p.gif")), std::string("GIF89a\0\x1A\r\xFFTAG\n\0TAG", 18));
    struct stat st {};
    ASSERT_EQ(::stat(path("p.gif").c_str(), &st), 0);
    // The 0640 mode set before the replacement survives the rewrite.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    write(path("u.htm"), "\xC3\xA9t\xC3\xA9"); // UTF-8
    write(path("w.htm"), "\xE9t\xE9");         // Windows-1252
    // ReplaceInFile takes no encoding, yet each file is written back in its own: two bytes per ê
    // in UTF-8 and one in Windows-1252.
    EXPECT_EQ(ReplaceInFile(path("u.htm"), U"é", U"ê", true), 2);
    EXPECT_EQ(ReplaceInFile(path("w.htm"), U"é", U"ê", true), 2);
    EXPECT_EQ(bytesOf(path("u.htm")), "\xC3\xAAt\xC3\xAA");
    EXPECT_EQ(bytesOf(path("w.htm")), "\xEAt\xEA");
    EXPECT_EQ(entries(), (QStringList{"p.gif", "u.htm", "w.htm"})) << "no temporary file left";
}

// With a match in a read-only file, the error has to name the file and the bytes must stay as they
// were.
TEST_F(Folder, ReadOnlyFileWithAMatchIsRefusedNamingIt) {
    write(path("ro.htm"), "abc");
    ::chmod(path("ro.htm").c_str(), 0444);
    try {
        ReplaceInFile(path("ro.htm"), U"b", U"x", true);
        FAIL() << "no error";
    } catch (const qed::EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(path("ro.htm")), std::string::npos) << e.what();
    }
    EXPECT_EQ(bytesOf(path("ro.htm")), "abc");
}

TEST_F(Folder, UnreadableFileRaisesNamingIt) {
    const std::string missing = path("gone.htm");
    try {
        ReplaceInFile(missing, U"a", U"b", true);
        FAIL() << "no error";
    } catch (const qed::EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
}

// 2.htm does not exist, so the run stops there. Only 1.htm gets a line, and 3.htm is never
// touched.
TEST_F(Folder, RunStopsAtAFailureOrWhenCancelled) {
    for (const char* n : {"1.htm", "3.htm", "4.htm"})
        write(path(n), "old");
    const std::vector<std::string> names = {"1.htm", "2.htm", "3.htm"};
    const TReplaceRun failed =
        ReplaceInFiles(path(""), names, U"old", U"new", true, TQedEncoding::Utf8);
    EXPECT_EQ(failed.Lines, std::vector<std::string>{ResultLine(1, path("1.htm"))});
    EXPECT_NE(failed.Error.find(path("2.htm")), std::string::npos) << failed.Error;
    EXPECT_EQ(bytesOf(path("3.htm")), "old");

    std::vector<std::size_t> asked;
    // The callback sees 0 before 3.htm and 1 before 4.htm. Returning false at 1 stops the run
    // without an error, so 4.htm keeps "old".
    const TReplaceRun cancelled = ReplaceInFiles(path(""), {"3.htm", "4.htm"}, U"old", U"new", true,
                                                 TQedEncoding::Utf8, [&](std::size_t done) {
                                                     asked.push_back(done);
                                                     return done < 1;
                                                 });
    EXPECT_EQ(cancelled.Lines, std::vector<std::string>{ResultLine(1, path("3.htm"))});
    EXPECT_TRUE(cancelled.Error.empty());
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(bytesOf(path("4.htm")), "old");
}

// A hard link and a symlink reach the same file, so only the first name replaces. The later names
// report 0 instead of doubling again.
TEST_F(Folder, FileReachedByTwoNamesIsReplacedOnce) {
    write(path("b.htm"), "a");
    ASSERT_EQ(::link(path("b.htm").c_str(), path("hard.htm").c_str()), 0);
    ASSERT_EQ(::symlink(path("b.htm").c_str(), path("soft.htm").c_str()), 0);
    const TReplaceRun run = ReplaceInFiles(path(""), {"b.htm", "hard.htm", "soft.htm"}, U"a", U"aa",
                                           true, TQedEncoding::Utf8);
    EXPECT_EQ(run.Lines, (std::vector<std::string>{ResultLine(1, path("b.htm")),
                                                   ResultLine(0, path("hard.htm")),
                                                   ResultLine(0, path("soft.htm"))}));
    EXPECT_EQ(bytesOf(path("b.htm")), "aa");
    EXPECT_EQ(bytesOf(path("hard.htm")), "aa");
}

// Matching ignores case, and "*.htm" also takes ".html" but "*.html" does not take ".htm". "*.*"
// matches names without a dot and "?" is exactly one character. ";" separates masks, blanks after
// it are allowed, and an empty mask matches nothing.
TEST(MaskMatches, KeepsTheWindowsHabits) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        {"index.htm", "*.htm", true},
        {"INDEX.HTM", "*.htm", true},
        {"index.html", "*.htm", true},
        {"index.html", "*.HTM", true},
        {"index.ht", "*.htm", false},
        {"index.txt", "*.htm", false},
        {"a.htm.bak", "*.htm", false},
        {"readme", "*.*", true},
        {"a.b", "*.*", true},
        {"readme", "*.txt", false},
        {"page1.htm", "page?.htm", true},
        {"page10.htm", "page?.htm", false},
        {"notes.txt", "*.txt", true},
        {"a.html", "*.html", true},
        {"a.htm", "*.html", false},
        {"readme", "read*", true},
        {"a.txt", "*.htm;*.txt", true},
        {"a.html", "*.gif; *.htm", true},
        {"a.gif", "*.htm;*.txt", false},
        {"a.gif", "*.htm;", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskMatches(c.name, c.mask), c.matches) << c.name << " / " << c.mask;
}

// The listing has no dot files, no directory named sub.htm and no fifo, while a symlink to a
// regular file is kept. A missing folder gives an empty list.
TEST_F(Folder, ListsRegularFilesWithoutDotFilesSorted) {
    for (const char* n : {"b.htm", "a.HTML", ".hidden.htm", "c.txt", "noext"})
        write(path(n), "x");
    ASSERT_TRUE(QDir(QString::fromStdString(path(""))).mkdir("sub.htm"));
    ASSERT_EQ(::symlink(path("b.htm").c_str(), path("link.htm").c_str()), 0);
    ASSERT_EQ(::mkfifo(path("pipe.htm").c_str(), 0600), 0);
    EXPECT_EQ(ListFolderFiles(path(""), "*.htm"),
              (std::vector<std::string>{"a.HTML", "b.htm", "link.htm"}));
    EXPECT_EQ(ListFolderFiles(path(""), "*.*"),
              (std::vector<std::string>{"a.HTML", "b.htm", "c.txt", "link.htm", "noext"}));
    EXPECT_TRUE(ListFolderFiles(path("missing"), "*.*").empty());
}

TEST(ResultLine, PathComesBackOut) {
    EXPECT_EQ(ResultLine(3, "/tmp/a b.htm"), "3 replacements: /tmp/a b.htm");
    // The path is taken after the leading count, so a path that itself holds " replacements: "
    // comes back whole. Text not in that form gives an empty path.
    EXPECT_EQ(PathOfResultLine(ResultLine(0, "/x/y replacements: z")), "/x/y replacements: z");
    EXPECT_EQ(PathOfResultLine("garbage"), "");
}

} // namespace
