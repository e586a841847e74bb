// Loading and saving text files: both line-end styles, backups, and every way a file can fail.

#include "editor/TextFile.h"
#include "EngineTestSupport.h"
#include "editor/HtmlEditor.h"
#include "fileio/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qed;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

class TempDir {
public:
    TempDir() {
        std::string t = (fs::temp_directory_path() / "quillant-test-XXXXXX").string();
        path_ = ::mkdtemp(t.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }
    // Names in the folder, hidden temporaries included.
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(path_))
            n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }

private:
    fs::path path_;
};

// A small tmpfs mounted over a folder, where the system lets the test mount one.
class SmallDisk {
public:
    SmallDisk(const fs::path& at, const char* options) : at_(at) {
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    bool MakeReadOnly() {
        return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
    }

private:
    fs::path at_;
    bool mounted_ = false;
};

// A file system that fails one kind of call with a chosen error.
class FailingFileSystem : public TQedFileSystem {
public:
    int openForRead = 0, openForWrite = 0, create = 0, rename = 0, link = 0, fsync = 0;
    int write = 0, unlink = 0, chown = 0, access = 0;
    int truncateFailures = 0;     // the next so many truncations fail with EIO
    uid_t ownerShown = uid_t(-1); // where set, Stat reports this owner
    std::string ownerShownOf;     // for this path
    std::size_t writeAfter = 0;   // bytes that still succeed before writes fail

    FailingFileSystem() { SetFileSystem(this); }
    ~FailingFileSystem() override { SetFileSystem(nullptr); }

    int Open(const std::string& p, int flags, mode_t mode) override {
        if (openForRead && (flags & O_ACCMODE) == O_RDONLY && !(flags & O_DIRECTORY))
            return fail(openForRead);
        if (create && (flags & O_CREAT)) return fail(create);
        if (openForWrite && (flags & O_ACCMODE) == O_WRONLY) return fail(openForWrite);
        return TQedFileSystem::Open(p, flags, mode);
    }
    int Stat(const std::string& p, struct stat& st) override {
        const int r = TQedFileSystem::Stat(p, st);
        if (r == 0 && p == ownerShownOf) st.st_uid = ownerShown;
        return r;
    }
    int Unlink(const std::string& p) override {
        return unlink ? fail(unlink) : TQedFileSystem::Unlink(p);
    }
    int Fchown(int fd, uid_t u, gid_t g) override {
        return chown ? fail(chown) : TQedFileSystem::Fchown(fd, u, g);
    }
    int Ftruncate(int fd, off_t n) override {
        if (truncateFailures > 0) return --truncateFailures, fail(EIO);
        return TQedFileSystem::Ftruncate(fd, n);
    }
    int Access(const std::string& p, int mode) override {
        return access ? fail(access) : TQedFileSystem::Access(p, mode);
    }
    ssize_t Write(int fd, const void* b, size_t n) override {
        if (write) {
            if (writeAfter == 0) return fail(write);
            n = std::min(n, writeAfter);
            writeAfter -= n;
        }
        return TQedFileSystem::Write(fd, b, n);
    }
    int Fsync(int fd) override { return fsync ? fail(fsync) : TQedFileSystem::Fsync(fd); }
    int Rename(const std::string& a, const std::string& b) override {
        return rename ? fail(rename) : TQedFileSystem::Rename(a, b);
    }
    int Link(const std::string& a, const std::string& b) override {
        return link ? fail(link) : TQedFileSystem::Link(a, b);
    }

private:
    static int fail(int err) {
        errno = err;
        return -1;
    }
};

struct Editor {
    enginetest::RecordingHost host;
    TQedHtmlEditor ed;
    Editor() {
        ed.SetHost(&host);
        ed.SetFontMetrics(8, 16);
        ed.SetClientSize(400, 320);
    }
    std::string Text() { return enginetest::TextOf(ed); }
};

// ---------------------------------------------------------------------------------------------
// Round trips

struct RoundTrip {
    const char* name;
    std::string file;
    std::string paragraphs; // joined by "\n"; a loaded text ends with an empty paragraph
    TQedHtmlEditor::TLineEndStyle style;
    std::string saved;
};

void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class LoadAndSave : public testing::TestWithParam<RoundTrip> {};

TEST_P(LoadAndSave, KeepsEveryCharacterAndWritesCrLf) {
    const RoundTrip& c = GetParam();
    TempDir dir;
    spit(dir / "page.htm", c.file);
    Editor e;
    e.ed.LoadFromFile((dir / "page.htm").string());
    EXPECT_TRUE(e.Text() == c.paragraphs) << "paragraphs differ";
    EXPECT_EQ(e.ed.LineEndStyle(), c.style);
    EXPECT_TRUE(e.ed.IsOpen());
    EXPECT_FALSE(e.ed.Modified());
    e.ed.SaveToFile((dir / "copy.htm").string());
    EXPECT_TRUE(slurp(dir / "copy.htm") == c.saved) << "saved bytes differ";
}

std::string words(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "word ";
    return s;
}

const RoundTrip kRoundTrips[] = {
    {"CrLfFile", "a\r\nb\r\n", "a\nb\n", TQedHtmlEditor::leCrLf, "a\r\nb\r\n"},
    {"LfFile", "a\nb\n", "a\nb\n", TQedHtmlEditor::leLfOnly, "a\r\nb\r\n"},
    {"LastLineWithoutBreak", "a\r\nb", "a\nb\n", TQedHtmlEditor::leCrLf, "a\r\nb\r\n"},
    {"EmptyFile", "", "", TQedHtmlEditor::leLfOnly, ""},
    {"TrailingBlanksTrimmed", "a  \r\nb\t\r\n", "a\nb\n", TQedHtmlEditor::leCrLf, "a\r\nb\r\n"},
    {"LoneLfInACrLfFile", "a\r\nb\nc\r\n", "a\nb\nc\n", TQedHtmlEditor::leCrLf, "a\r\nb\r\nc\r\n"},
    {"CrAfterTheFirst512BytesStaysInAnLfFile", std::string(600, 'x') + "\ny\rz\n",
     std::string(600, 'x') + "\ny\rz\n", TQedHtmlEditor::leLfOnly,
     std::string(600, 'x') + "\r\ny\rz\r\n"},
    {"OverLongLineIsSplitNotCut", std::string(40000, 'x') + "\r\n",
     std::string(32767, 'x') + "\n" + std::string(7233, 'x') + "\n", TQedHtmlEditor::leCrLf,
     std::string(40000, 'x') + "\r\n"},
    {"OverLongLfLineIsSplitNotCut", std::string(40000, 'y') + "\n",
     std::string(32767, 'y') + "\n" + std::string(7233, 'y') + "\n", TQedHtmlEditor::leLfOnly,
     std::string(40000, 'y') + "\r\n"},
    {"OverLongLineSplitsAfterABlank", words(8000) + "\n",
     words(6553) + "\n" + words(1446) + "word\n", TQedHtmlEditor::leLfOnly,
     words(7999) + "word\r\n"},
    {"CrBeforeCrLfIsACharacterOfTheLine", "a\r\r\nb\r\n", "a\r\nb\n", TQedHtmlEditor::leCrLf,
     "a\r\r\nb\r\n"},
    {"CrsBeforeCrLfWithoutAFinalBreak", "a\r\r\r\nb", "a\r\r\nb\n", TQedHtmlEditor::leCrLf,
     "a\r\r\r\nb\r\n"},
    {"OldMacintoshLoneCrs", "a\rb\r\rc\r", "a\nb\n\nc\n", TQedHtmlEditor::leCrLf,
     "a\r\nb\r\n\r\nc\r\n"},
    {"StrayCrsInTheSampleOfAnLfFile", "x\ry\nz\n", "x\ry\nz\n", TQedHtmlEditor::leLfOnly,
     "x\ry\r\nz\r\n"},
    {"LongFirstLineOfACrLfFileIsNotTakenForLfOnly", std::string(600, 'x') + "\r\nb\r\n",
     std::string(600, 'x') + "\nb\n", TQedHtmlEditor::leCrLf, std::string(600, 'x') + "\r\nb\r\n"},
};

INSTANTIATE_TEST_SUITE_P(TextFiles, LoadAndSave, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Saved in the style it was read in, a file keeps that style and its bytes on every later
// load and save, trimmed blanks aside.
TEST(TextFiles, SavingNeverChangesTheLineEndStyle) {
    const std::pair<const char*, std::string> files[] = {
        // Trimming the first line moves the stray CR into the first 512 bytes.
        {"LfFileWithAStrayCrLater", std::string(400, 'x') + std::string(200, ' ') + "\ny\rz\n"},
        {"LfFileWithStrayCrsAtLineEnds", "a\r\nb\nc\nd\n"},
        {"CrLfFileWithAStrayCr", "a\r\r\nb\rc\r\nd\r\n"},
        {"CrLfFileWithALoneLf", "a\r\nb\nc\r\n"},
    };
    for (const auto& [what, bytes] : files) {
        TempDir dir;
        const std::string file = (dir / "page.htm").string();
        spit(file, bytes);
        std::string saved[3];
        TQedHtmlEditor::TLineEndStyle styles[3];
        for (int round = 0; round < 3; ++round) {
            Editor e;
            e.ed.LoadFromFile(file);
            styles[round] = e.ed.LineEndStyle();
            e.ed.SaveWithLineEnd(file, styles[round] == TQedHtmlEditor::leLfOnly ? "\n" : "\r\n");
            saved[round] = slurp(file);
        }
        EXPECT_EQ(styles[1], styles[0]) << what;
        EXPECT_EQ(styles[2], styles[0]) << what;
        EXPECT_TRUE(saved[1] == saved[0] && saved[2] == saved[0]) << what;
    }
}

// One pass over the bytes for any mix of line ends: a 5 MB file of lone CRs (as old Macintosh
// files have) is read in a blink, also by Insert File, which shares the reader.
TEST(TextFiles, ReadingIsLinearInTheFileSize) {
    const std::string mixes[] = {"ab\r", "ab\r\r\r\r", "a\rb\nc\r\n", "\r\r\n"};
    for (const std::string& unit : mixes) {
        std::string bytes;
        while (bytes.size() < 5'000'000)
            bytes += unit;
        // In a child process, so that a reader taking minutes fails at once.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::alarm(10);
            const auto start = std::chrono::steady_clock::now();
            std::size_t lines = 0;
            LooksLfOnly(bytes);
            ForEachLine(bytes, false, [&](const char*, std::int32_t) { return ++lines, true; });
            const bool quick = std::chrono::steady_clock::now() - start < std::chrono::seconds(2);
            ::_exit(quick && lines > bytes.size() / 8 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << unit;
    }
}

TEST(TextFiles, SavingAnEditedTextMarksItUnmodified) {
    TempDir dir;
    Editor e;
    e.ed.InsertString("a");
    EXPECT_TRUE(e.ed.Modified());
    e.ed.SaveToFile((dir / "a.htm").string());
    EXPECT_EQ(slurp(dir / "a.htm"), "a\r\n");
    EXPECT_FALSE(e.ed.Modified());
    e.ed.Undo(); // before the save: modified again
    EXPECT_TRUE(e.ed.Modified());
    e.ed.SaveToFile("");
    EXPECT_TRUE(e.ed.Modified());
}

TEST(TextFiles, BackupReplacesAnOlderOne) {
    TempDir dir;
    spit(dir / "page.htm", "old\r\n");
    spit(dir / "page.BAK", "older\r\n");
    Editor e;
    e.ed.MakeBackup = true;
    e.ed.SetBackupExt("BAKUP");
    EXPECT_EQ(e.ed.BackupExt(), "BAK");
    e.ed.InsertString("new");
    e.ed.SaveToFile((dir / "page.htm").string());
    EXPECT_EQ(slurp(dir / "page.htm"), "new\r\n");
    EXPECT_EQ(slurp(dir / "page.BAK"), "old\r\n");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"page.BAK", "page.htm"}));
    // No old file, no backup; a name without an extension gets one.
    e.ed.SaveToFile((dir / "README").string());
    EXPECT_FALSE(fs::exists(dir / "README.BAK"));
    e.ed.SaveToFile((dir / "README").string());
    EXPECT_EQ(slurp(dir / "README.BAK"), "new\r\n");
    EXPECT_EQ(BackupNameFor("/a.b/c", "BAK"), "/a.b/c.BAK");
}

TEST(TextFiles, WithoutHardLinksTheBackupIsRenamed) {
    TempDir dir;
    spit(dir / "page.htm", "old\r\n");
    FailingFileSystem failing;
    failing.link = EPERM;
    Editor e;
    e.ed.MakeBackup = true;
    e.ed.InsertString("new");
    e.ed.SaveToFile((dir / "page.htm").string());
    EXPECT_EQ(slurp(dir / "page.htm"), "new\r\n");
    EXPECT_EQ(slurp(dir / "page.BAK"), "old\r\n");
}

TEST(TextFiles, PermissionsAndSymbolicLinksAreKept) {
    TempDir dir;
    spit(dir / "real.htm", "old\r\n");
    fs::permissions(dir / "real.htm", fs::perms(0640));
    fs::create_symlink(dir / "real.htm", dir / "link.htm");
    Editor e;
    e.ed.InsertString("new");
    e.ed.SaveToFile((dir / "link.htm").string());
    EXPECT_TRUE(fs::is_symlink(dir / "link.htm"));
    EXPECT_EQ(slurp(dir / "real.htm"), "new\r\n");
    EXPECT_EQ(fs::status(dir / "real.htm").permissions() & fs::perms::all, fs::perms(0640));
    const mode_t mask = ::umask(022);
    e.ed.SaveToFile((dir / "fresh.htm").string());
    ::umask(mask);
    EXPECT_EQ(fs::status(dir / "fresh.htm").permissions() & fs::perms::all, fs::perms(0644));
}

TEST(TextFiles, HardLinksKeepSharingTheText) {
    TempDir dir;
    spit(dir / "page.htm", "old\r\n");
    fs::create_hard_link(dir / "page.htm", dir / "other.htm");
    Editor e;
    e.ed.InsertString("new");
    e.ed.SaveToFile((dir / "page.htm").string());
    EXPECT_EQ(slurp(dir / "other.htm"), "new\r\n");
    EXPECT_EQ(fs::hard_link_count(dir / "page.htm"), 2u);
    // With a backup: the old text goes there, and the names still share the new one.
    e.ed.MakeBackup = true;
    e.ed.InsertString("er ");
    e.ed.SaveToFile((dir / "page.htm").string());
    EXPECT_EQ(slurp(dir / "other.htm"), "newer \r\n");
    EXPECT_EQ(slurp(dir / "page.BAK"), "new\r\n");
    EXPECT_EQ(fs::hard_link_count(dir / "page.htm"), 2u);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"other.htm", "page.BAK", "page.htm"}));
}

// Written in place, a file whose writing fails gets its old text back from the safe copy; where
// even that fails, the message names the copy that holds it.
TEST(TextFileFailures, AFailedWriteInPlaceLosesNothing) {
    TempDir dir;
    Editor e;
    e.ed.InsertString("a longer new text");
    for (int failures = 1; failures <= 2; ++failures) {
        spit(dir / "page.htm", "old\r\n");
        fs::create_hard_link(dir / "page.htm", dir / "other.htm");
        FailingFileSystem failing;
        failing.truncateFailures = failures;
        try {
            e.ed.SaveToFile((dir / "page.htm").string());
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& err) {
            EXPECT_EQ(err.Code(), EIO);
            const std::string what = err.what();
            const std::size_t kept = what.find("kept in \"");
            if (failures == 1) {
                EXPECT_EQ(kept, std::string::npos) << what;
                EXPECT_EQ(slurp(dir / "other.htm"), "old\r\n");
                EXPECT_EQ(dir.Names(), (std::vector<std::string>{"other.htm", "page.htm"}));
            } else {
                ASSERT_NE(kept, std::string::npos) << what;
                const std::string copy = what.substr(kept + 9, what.find('"', kept + 9) - kept - 9);
                EXPECT_EQ(slurp(copy), "old\r\n");
            }
        }
        EXPECT_TRUE(e.ed.Modified());
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
    }
}

TEST(TextFiles, ADanglingSymbolicLinkGetsItsFile) {
    TempDir dir;
    fs::create_directory(dir / "sub");
    fs::create_symlink("../real.htm", dir / "sub" / "link.htm");
    Editor e;
    e.ed.InsertString("new");
    e.ed.SaveToFile((dir / "sub" / "link.htm").string());
    EXPECT_TRUE(fs::is_symlink(dir / "sub" / "link.htm"));
    EXPECT_EQ(slurp(dir / "real.htm"), "new\r\n");
}

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

ino_t inodeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
}

TEST(TextFiles, OwnerAndGroupStayWhereTheSystemAllows) {
    TempDir dir;
    const fs::path file = dir / "page.htm";
    spit(file, "old\r\n");
    Editor e;
    e.ed.InsertString("new");
    if (::geteuid() == 0) { // a user allowed to: the file stays another user's, set-ID bits too
        ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
        ASSERT_EQ(::chmod(file.c_str(), 06750), 0);
        const ino_t replaced = inodeOf(file);
        e.ed.SaveToFile(file.string());
        EXPECT_NE(inodeOf(file), replaced); // replaced whole, as a crash can never leave half

        struct stat st {};
        ::stat(file.c_str(), &st);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
        EXPECT_EQ(st.st_mode & 07777, 06750u);
        EXPECT_EQ(slurp(file), "new\r\n");
    }
    // A user not allowed to give files away: the file is written in place, keeping its owner.
    ASSERT_EQ(::chmod(file.c_str(), 04750), 0);
    const ino_t before = inodeOf(file);
    {
        FailingFileSystem failing;
        failing.chown = EPERM;
        failing.ownerShownOf = file.string();
        failing.ownerShown = ::geteuid() + 1;
        e.ed.InsertString("1");
        e.ed.SaveToFile(file.string());
        EXPECT_EQ(inodeOf(file), before);
        EXPECT_EQ(modeOf(file), 04750u);
        EXPECT_EQ(slurp(file), "new1\r\n");
        // Where it cannot even be written in place, it is replaced: the new file is this
        // user's, so the set-user-ID bit is not carried over.
        failing.openForWrite = EACCES;
        e.ed.InsertString("2");
        e.ed.SaveToFile(file.string());
        EXPECT_NE(inodeOf(file), before);
        EXPECT_EQ(modeOf(file), 0750u);
        EXPECT_EQ(slurp(file), "new12\r\n");
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"page.htm"}));
}

TEST(TextFiles, ReadOnlyFilesAreRecognised) {
    TempDir dir;
    spit(dir / "ro.htm", "x");
    spit(dir / "rw.htm", "x");
    fs::permissions(dir / "ro.htm", fs::perms(0444));
    fs::permissions(dir / "rw.htm", fs::perms(0644));
    EXPECT_TRUE(FileIsReadOnly((dir / "ro.htm").string())); // as root too: the user marked it
    EXPECT_FALSE(FileIsReadOnly((dir / "rw.htm").string()));
    EXPECT_FALSE(FileIsReadOnly((dir / "missing.htm").string()));
    FailingFileSystem failing; // another user's file this user may not write
    failing.access = EACCES;
    EXPECT_TRUE(FileIsReadOnly((dir / "rw.htm").string()));
}

// ---------------------------------------------------------------------------------------------
// Temporary files

// A save interrupted after its temporary file was made: here the disk fails and the
// temporary cannot be removed either.
std::string interruptedSave(Editor& e, const fs::path& file, const TempDir& dir) {
    const auto before = dir.Names();
    {
        FailingFileSystem failing;
        failing.fsync = EIO;
        failing.unlink = EIO;
        EXPECT_THROW(e.ed.SaveToFile(file.string()), EInOutError);
    }
    std::string left;
    for (const std::string& n : dir.Names())
        if (std::find(before.begin(), before.end(), n) == before.end()) left = n;
    return left;
}

TEST(TextFiles, ALeftTemporaryIsNamedForItsFileAndRemovedByTheNextSave) {
    TempDir dir;
    Editor e;
    e.ed.InsertString("new");
    const std::string names[] = {"page.htm", std::string(250, 'n') + ".htm",
                                 std::string(120, 'x') + "\xc3\xa9" + std::string(130, 'y')};
    for (const std::string& name : names) {
        const fs::path file = dir / name;
        spit(file, "old\r\n");
        const std::string left = interruptedSave(e, file, dir);
        ASSERT_FALSE(left.empty()) << name;
        EXPECT_LE(left.size(), 255u);
        EXPECT_NE(left[0], '.'); // not hidden
        if (name.size() < 200) {
            EXPECT_EQ(left.rfind(name + ".quillant-save-", 0), 0u) << left;
        }
        EXPECT_NE(left.find(".quillant-save-"), std::string::npos) << left;
        EXPECT_EQ(slurp(file), "old\r\n");
        e.ed.SaveToFile(file.string());
        EXPECT_EQ(slurp(file), "new\r\n");
        EXPECT_FALSE(fs::exists(dir / left)) << left;
        fs::remove(file);
    }
    EXPECT_TRUE(dir.Names().empty());
}

TEST(TextFiles, ATemporaryInUseOrOfAnotherFileStays) {
    TempDir dir;
    spit(dir / "page.htm", "old\r\n");
    spit(dir / "page.htm.quillant-save-Ab12Cd", "being written");
    spit(dir / "other.htm.quillant-save-Ab12Cd", "another file's");
    spit(dir / "page.htm.quillant-save-Ab12C", "not ours");
    const int fd = ::open((dir / "page.htm.quillant-save-Ab12Cd").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0); // another copy of the program saving right now
    Editor e;
    e.ed.InsertString("new");
    e.ed.SaveToFile((dir / "page.htm").string());
    ::close(fd);
    EXPECT_EQ(dir.Names().size(), 4u);
    e.ed.SaveToFile((dir / "page.htm").string()); // no longer in use
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"other.htm.quillant-save-Ab12Cd", "page.htm",
                                                     "page.htm.quillant-save-Ab12C"}));
}

// ---------------------------------------------------------------------------------------------
// Failures

// A text the editor shows before a failed load, and which a failed save must not change.
void showKeep(Editor& e) {
    e.ed.InsertString("keep");
    e.ed.SetModified(false);
}

TEST(TextFileFailures, MissingFileNulBytesAndUnreadableFiles) {
    TempDir dir;
    Editor e;
    showKeep(e);
    try {
        e.ed.LoadFromFile((dir / "missing.htm").string());
        FAIL() << "no error";
    } catch (const EInOutError& err) {
        EXPECT_EQ(err.Code(), ENOENT);
        EXPECT_NE(std::string(err.what()).find("No such file or directory"), std::string::npos);
    }
    spit(dir / "binary.htm", std::string("a\0b\r\n", 5));
    try {
        e.ed.LoadFromFile((dir / "binary.htm").string());
        FAIL() << "no error";
    } catch (const EInOutError& err) {
        EXPECT_NE(std::string(err.what()).find("NUL"), std::string::npos);
    }
    EXPECT_EQ(e.Text(), "keep");
    // UTF-16 (both byte orders) is named as such.
    for (const std::string bom :
         {std::string("\xFF\xFEH\0i\0", 6), std::string("\xFE\xFF\0H\0i", 6)}) {
        spit(dir / "wide.htm", bom);
        try {
            e.ed.LoadFromFile((dir / "wide.htm").string());
            FAIL() << "no error";
        } catch (const EInOutError& err) {
            EXPECT_NE(std::string(err.what()).find("is written in UTF-16"), std::string::npos);
        }
        EXPECT_EQ(e.Text(), "keep");
    }
    EXPECT_FALSE(e.ed.IsOpen());
    EXPECT_THROW(e.ed.InsertFile((dir / "binary.htm").string()), EInOutError);
    EXPECT_EQ(e.Text(), "keep");

    spit(dir / "secret.htm", "x\r\n");
    {
        FailingFileSystem failing; // as a file without read permission answers
        failing.openForRead = EACCES;
        EXPECT_THROW(e.ed.LoadFromFile((dir / "secret.htm").string()), EInOutError);
    }
    if (::geteuid() != 0) { // the real thing, where permissions bind
        fs::permissions(dir / "secret.htm", fs::perms::none);
        EXPECT_THROW(e.ed.LoadFromFile((dir / "secret.htm").string()), EInOutError);
    }
    EXPECT_EQ(e.Text(), "keep");
    EXPECT_THROW(e.ed.LoadFromFile(dir.path().string()), EInOutError); // a folder
}

// A file written to between the loader's two passes, as another program saving it would.
// Each end of a first pass may write the next version; after the first end, reads may fail.
class ChangingFileSystem : public TQedFileSystem {
public:
    fs::path file;
    std::vector<std::string> versions; // written at the ends of first passes, in turn
    bool failAfterScan = false;
    bool sameTimes = false; // the writes keep the size, and the times show the change only

    ChangingFileSystem() { SetFileSystem(this); }
    ~ChangingFileSystem() override { SetFileSystem(nullptr); }
    ssize_t Read(int fd, void* b, size_t n) override {
        if (failAfterScan && passEnds_ > 0) {
            errno = EIO;
            return -1;
        }
        const ssize_t r = TQedFileSystem::Read(fd, b, n);
        if (r == 0 && passEnds_++ % 2 == 0 && !versions.empty()) {
            spit(file, versions.front());
            versions.erase(versions.begin());
            // A write within the clock's tick may leave the times as they were: a writer's
            // own later time is what a change within one tick shows.
            const timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5 + passEnds_, 0}};
            if (sameTimes) ::utimensat(AT_FDCWD, file.c_str(), later, 0);
        }
        return r;
    }

private:
    int passEnds_ = 0;
};

TEST(TextFileFailures, AFileChangedWhileLoadingIsReadAgainOrLeavesTheTextAsItWas) {
    TempDir dir;
    Editor e;
    spit(dir / "first.htm", "caf\xE9\nfirst\n"); // Windows-1252, LF only
    e.ed.LoadFromFile((dir / "first.htm").string());
    e.ed.InsertString("keep ");
    const std::string shown = e.Text();
    ASSERT_EQ(shown, "keep caf\xE9\nfirst\n");
    auto expectUntouched = [&](const char* trace) {
        SCOPED_TRACE(trace);
        EXPECT_EQ(e.Text(), shown);
        EXPECT_EQ(e.ed.FileName(), (dir / "first.htm").string());
        EXPECT_TRUE(e.ed.Modified());
        EXPECT_EQ(e.ed.Encoding(), TQedEncoding::Windows1252);
        EXPECT_EQ(e.ed.LineEndStyle(), TQedHtmlEditor::leLfOnly);
        EXPECT_EQ(e.ed.Store().UndoBuffer().UndoCount(), 1u);
        EXPECT_FALSE(e.ed.IsOpen());
    };
    const std::string page = (dir / "page.htm").string();
    const std::string v0 = "<P>one\r\n", v1 = "<P>two, longer\r\n", v2 = "<P>three\r\n";

    { // written to at every read: it is not opened
        spit(page, v0);
        ChangingFileSystem changing;
        changing.file = page;
        changing.versions = {v1, v2};
        try {
            e.ed.LoadFromFile(page);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& err) {
            EXPECT_NE(std::string(err.what()).find("changed while it was being read"),
                      std::string::npos)
                << err.what();
        }
        expectUntouched("changing");
    }
    { // the same size, only the times tell
        spit(page, v0);
        ChangingFileSystem changing;
        changing.file = page;
        changing.versions = {"<P>ONE\r\n", "<P>One\r\n"};
        changing.sameTimes = true;
        EXPECT_THROW(e.ed.LoadFromFile(page), EInOutError);
        expectUntouched("same size");
    }
    { // the second read fails
        spit(page, v0);
        ChangingFileSystem failing;
        failing.failAfterScan = true;
        EXPECT_THROW(e.ed.LoadFromFile(page), EInOutError);
        expectUntouched("failing read");
    }
    { // written to once: read again, it opens as it now stands
        spit(page, v0);
        ChangingFileSystem changing;
        changing.file = page;
        changing.versions = {v1};
        e.ed.LoadFromFile(page);
        EXPECT_EQ(e.Text(), "<P>two, longer\n");
        EXPECT_EQ(e.ed.FileName(), page);
        EXPECT_TRUE(e.ed.IsOpen());
        EXPECT_FALSE(e.ed.Modified());
        EXPECT_EQ(e.ed.Encoding(), TQedEncoding::Utf8);
        EXPECT_EQ(e.ed.LineEndStyle(), TQedHtmlEditor::leCrLf);
        EXPECT_EQ(e.ed.Store().UndoBuffer().UndoCount(), 0u);
    }
}

// Only regular files are read, and opening one never waits: a named pipe, a device or a
// folder is refused at once with a message naming it, by Load and Insert File alike.
TEST(TextFileFailures, OnlyRegularFilesAreRead) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.htm").c_str(), 0644), 0);
    const std::string names[] = {(dir / "pipe.htm").string(), "/dev/zero", dir.path().string()};
    for (const std::string& name : names) {
        // In a child process, so that a reader that waits for ever fails instead of hanging.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::alarm(5);
            Editor e;
            showKeep(e);
            int refused = 0;
            for (int insert = 0; insert < 2; ++insert) {
                try {
                    insert ? e.ed.InsertFile(name) : e.ed.LoadFromFile(name);
                } catch (const EInOutError& err) {
                    refused += std::string(err.what()).find(name) != std::string::npos;
                }
            }
            ::_exit(refused == 2 && e.Text() == "keep" ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
    }
    // Nor is anything but a regular file written over.
    Editor e;
    e.ed.InsertString("new");
    EXPECT_THROW(e.ed.SaveToFile((dir / "pipe.htm").string()), EInOutError);
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.htm"));
}

// After a failed save: the old file as it was, no temporary left, the text still modified.
void expectSaveFailsSafely(Editor& e, const fs::path& file, const TempDir& dir,
                           const std::vector<std::string>& namesBefore) {
    EXPECT_THROW(e.ed.SaveToFile(file.string()), EInOutError);
    EXPECT_EQ(slurp(file), "old\r\n");
    EXPECT_EQ(dir.Names(), namesBefore);
    EXPECT_TRUE(e.ed.Modified());
}

TEST(TextFileFailures, FullDiskLeavesTheOldFile) {
    TempDir dir;
    fs::create_directory(dir / "disk");
    SmallDisk disk(dir / "disk", "size=64k");
    std::unique_ptr<FailingFileSystem> failing;
    if (!disk.Mounted()) { // where no tmpfs can be mounted, the disk fills through the double
        failing = std::make_unique<FailingFileSystem>();
        failing->write = ENOSPC;
        failing->writeAfter = 10000;
    }
    spit(dir / "disk" / "page.htm", "old\r\n");
    spit(dir / "disk" / "page.BAK", "older\r\n");
    Editor e;
    e.ed.MakeBackup = true;
    std::string big;
    for (int i = 0; i < 2000; ++i)
        big += std::string(98, 'x') + "\r\n";
    e.ed.InsertString(big);
    EXPECT_THROW(e.ed.SaveToFile((dir / "disk" / "page.htm").string()), EInOutError);
    EXPECT_EQ(slurp(dir / "disk" / "page.htm"), "old\r\n");
    EXPECT_EQ(slurp(dir / "disk" / "page.BAK"), "older\r\n");
    std::vector<std::string> left;
    for (const auto& f : fs::directory_iterator(dir / "disk"))
        left.push_back(f.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"page.BAK", "page.htm"}));
    EXPECT_TRUE(e.ed.Modified());
}

TEST(TextFileFailures, ReadOnlyFolderGoneFolderAndFailedRenames) {
    TempDir dir;
    fs::create_directory(dir / "ro");
    SmallDisk disk(dir / "ro", "size=256k");
    spit(dir / "ro" / "page.htm", "old\r\n");
    Editor e;
    e.ed.InsertString("new");
    {
        std::unique_ptr<FailingFileSystem> failing;
        if (!(disk.Mounted() && disk.MakeReadOnly())) {
            if (::geteuid() != 0) {
                fs::permissions(dir / "ro", fs::perms(0555));
            } else { // root writes anywhere: the folder refuses through the double
                failing = std::make_unique<FailingFileSystem>();
                failing->create = EROFS;
            }
        }
        try {
            e.ed.SaveToFile((dir / "ro" / "page.htm").string());
            FAIL() << "saved into a read-only folder";
        } catch (const EInOutError& err) {
            EXPECT_NE(err.Code(), 0);
            // The folder is at fault, and the message says so.
            EXPECT_NE(std::string(err.what()).find("folder \"" + (dir / "ro").string() + "\""),
                      std::string::npos)
                << err.what();
        }
        EXPECT_EQ(slurp(dir / "ro" / "page.htm"), "old\r\n");
        EXPECT_TRUE(e.ed.Modified());
    }
    EXPECT_THROW(e.ed.SaveToFile((dir / "gone" / "page.htm").string()), EInOutError);

    spit(dir / "page.htm", "old\r\n");
    const auto before = dir.Names();
    for (int which = 0; which < 2; ++which) {
        FailingFileSystem failing;
        (which == 0 ? failing.rename : failing.fsync) = EIO;
        expectSaveFailsSafely(e, dir / "page.htm", dir, before);
    }
}

// ---------------------------------------------------------------------------------------------
// Names, selection and inserted files

TEST(TextFiles, FileNameAndIsOpen) {
    TempDir dir;
    spit(dir / "page.htm", "x\r\n");
    Editor e;
    e.ed.SetFileName((dir / "page.htm.").string());
    EXPECT_EQ(e.ed.FileName(), (dir / "page.htm").string());
    e.ed.SetIsOpen(true);
    EXPECT_TRUE(e.ed.IsOpen());
    EXPECT_EQ(e.Text(), "x\n");
    e.ed.SetFileName((dir / "page.htm").string());
    EXPECT_TRUE(e.ed.IsOpen());
    e.ed.SetFileName((dir / "Page.htm").string()); // another file here
    EXPECT_FALSE(e.ed.IsOpen());
    EXPECT_EQ(e.ed.FileName(), (dir / "Page.htm").string());
    e.ed.SetFileName(".");
    EXPECT_EQ(e.ed.FileName(), ".");
    e.ed.SetFileName((dir / "page.htm").string());
    e.ed.SetIsOpen(true);
    e.ed.SetIsOpen(false);
    EXPECT_EQ(e.Text(), "");
    EXPECT_FALSE(e.ed.IsOpen());
}

TEST(TextFiles, GetSelectedTextRefusesOver65520Bytes) {
    Editor e;
    std::vector<ErrorCode> errors;
    e.ed.OnError = [&](ErrorCode& c) { errors.push_back(c); };
    EXPECT_FALSE(e.ed.GetSelectedText());
    std::string text;
    for (int i = 0; i < 700; ++i)
        text += std::string(98, 'x') + "\r\n"; // 70,000 bytes
    e.ed.InsertString(text);
    e.ed.SelectAll(true);
    EXPECT_FALSE(e.ed.GetSelectedText());
    EXPECT_EQ(errors, std::vector<ErrorCode>{kErrRegionTooLarge});
    e.ed.SetSelection(1, 1, 3, 1, true);
    EXPECT_EQ(e.ed.GetSelectedText(),
              std::string(98, 'x') + "\r\n" + std::string(98, 'x') + "\r\n");
}

TEST(TextFiles, InsertFileKeepsTheCaret) {
    TempDir dir;
    spit(dir / "part.htm", "one\ntwo\r\n" + std::string(33000, 'z'));
    Editor e;
    e.ed.InsertString("<P></P>");
    e.ed.SetCaretPosition(1, 4);
    e.ed.InsertFile((dir / "part.htm").string());
    EXPECT_EQ(e.ed.Caret(), (TQedDisplayPos{1, 4}));
    EXPECT_TRUE(e.Text() == "<P>one\ntwo\n" + std::string(32767, 'z') + "\n" +
                                std::string(233, 'z') + "\n</P>");
    EXPECT_TRUE(e.ed.Modified());
}

} // namespace
