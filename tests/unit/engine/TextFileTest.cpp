// Loading and saving text files: both line-end styles, backups, and every way a file can fail.

#include "editor/TextFile.h"
#include "EngineTestSupport.h"
#include "editor/FileSystem.h"
#include "editor/HtmlEditor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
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
    int openForRead = 0, create = 0, rename = 0, link = 0, fsync = 0;
    int write = 0;
    std::size_t writeAfter = 0; // bytes that still succeed before writes fail

    FailingFileSystem() { SetFileSystem(this); }
    ~FailingFileSystem() override { SetFileSystem(nullptr); }

    int Open(const std::string& p, int flags, mode_t mode) override {
        if (openForRead && (flags & O_ACCMODE) == O_RDONLY && !(flags & O_DIRECTORY))
            return fail(openForRead);
        if (create && (flags & O_CREAT)) return fail(create);
        return TQedFileSystem::Open(p, flags, mode);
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
     std::string(32767, 'x') + "\r\n" + std::string(7233, 'x') + "\r\n"},
    {"OverLongLfLineIsSplitNotCut", std::string(40000, 'y') + "\n",
     std::string(32767, 'y') + "\n" + std::string(7233, 'y') + "\n", TQedHtmlEditor::leLfOnly,
     std::string(32767, 'y') + "\r\n" + std::string(7233, 'y') + "\r\n"},
    {"OverLongLineSplitsAfterABlank", words(8000) + "\n",
     words(6552) + "word\n" + words(1446) + "word\n", TQedHtmlEditor::leLfOnly,
     words(6552) + "word\r\n" + words(1446) + "word\r\n"},
    {"LongFirstLineOfACrLfFileIsNotTakenForLfOnly", std::string(600, 'x') + "\r\nb\r\n",
     std::string(600, 'x') + "\nb\n", TQedHtmlEditor::leCrLf, std::string(600, 'x') + "\r\nb\r\n"},
};

INSTANTIATE_TEST_SUITE_P(TextFiles, LoadAndSave, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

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
