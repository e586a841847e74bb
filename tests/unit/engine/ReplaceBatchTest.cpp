// Replacing many files with one flush to disk: nothing changes before the commit, a failure
// leaves its file and the ones after it intact, and no temporary file is ever left behind.

#include "fileio/FileSystem.h"
#include "fileio/InOutError.h"
#include "fileio/ReplaceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

using namespace qed;
namespace fs = std::filesystem;

namespace {

class BatchFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "quillant-batch-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX inside the string's own buffer and returns that
        // buffer, so the string must stay alive and writable until dir_ has copied it.
        dir_ = ::mkdtemp(t.data());
        for (const char* n : {"a.htm", "b.htm", "c.htm"})
            write(n, std::string("old ") + n);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& n) const { return (dir_ / n).string(); }
    void write(const std::string& n, const std::string& bytes) const {
        std::ofstream(dir_ / n, std::ios::binary) << bytes;
    }
    std::string read(const std::string& n) const {
        std::ifstream in(dir_ / n, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sorted so it can be compared directly with kFiles; any temporary file left in the folder
    // shows up as an extra name.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Queues one replacement per file; each callback writes "new " plus the file's name when the
    // batch runs it.
    void addAll(TQedReplaceBatch& batch) const {
        for (const char* n : {"a.htm", "b.htm", "c.htm"})
            batch.Add(path(n), [&](TQedFileSink& out) { out.Write(std::string("new ") + n); });
    }
    // Kept in sorted order so it matches what names() returns.
    const std::vector<std::string> kFiles = {"a.htm", "b.htm", "c.htm"};
    fs::path dir_;
};

// Flushes fail: the file system as one, and then each file alone.
class FailingFlush : public TQedFileSystem {
public:
    // Installs this object as the file system for as long as it lives; the destructor hands
    // nullptr back so later calls stop going through it.
    FailingFlush() { SetFileSystem(this); }
    ~FailingFlush() override { SetFileSystem(nullptr); }
    // The comma expression sets errno to EIO and then returns -1, as a failing system call would.
    int Syncfs(int) override { return errno = EIO, -1; }
    int Fsync(int fd) override {
        struct stat st {};
        // Folders still flush: only the new texts fail.
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return TQedFileSystem::Fsync(fd);
        return errno = EIO, -1;
    }
};

} // namespace

TEST_F(BatchFolder, FilesChangeOnlyAtTheCommitAndKeepTheirPermissions) {
    fs::permissions(path("b.htm"), fs::perms(0640));
    TQedReplaceBatch batch;
    addAll(batch);
    EXPECT_EQ(batch.Pending(), 3u);
    // Each new text is "new " plus a five-byte name, which is 9 bytes, so the three files hold 3 ×
    // 9 = 27 pending bytes.
    EXPECT_EQ(batch.PendingBytes(), 3 * 9u);
    EXPECT_EQ(read("a.htm"), "old a.htm");
    // Commit returns the number of files it replaced.
    EXPECT_EQ(batch.Commit(), 3u);
    for (const std::string& n : kFiles)
        EXPECT_EQ(read(n), "new " + n);
    // b.htm was set to 0640 before the batch, so its replacement must carry the same mode.
    EXPECT_EQ(fs::status(path("b.htm")).permissions(), fs::perms(0640));
    EXPECT_EQ(names(), kFiles); // no temporary left
}

TEST_F(BatchFolder, ABatchNotCommittedChangesNothing) {
    {
        TQedReplaceBatch batch;
        addAll(batch);
    }
    for (const std::string& n : kFiles)
        EXPECT_EQ(read(n), "old " + n);
    EXPECT_EQ(names(), kFiles);
}

TEST_F(BatchFolder, AFileThatCannotBeReplacedStopsTheCommitThere) {
    TQedReplaceBatch batch;
    addAll(batch);
    // b.htm becomes a folder with something in it: the rename over it fails.
    fs::remove(path("b.htm"));
    fs::create_directories(dir_ / "b.htm" / "inside");
    try {
        batch.Commit();
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        // The error message must name the path whose replacement failed.
        EXPECT_NE(std::string(e.what()).find(path("b.htm")), std::string::npos) << e.what();
    }
    // Files are replaced in the order they were added: a.htm is done, the commit stops at b.htm,
    // and c.htm keeps its old text.
    EXPECT_EQ(batch.Committed(), 1u);
    EXPECT_EQ(read("a.htm"), "new a.htm");
    EXPECT_EQ(read("c.htm"), "old c.htm");
    EXPECT_EQ(names(), kFiles);
}

// The failing flush is installed only for the commit; its scope ends before the files are read
// back.
TEST_F(BatchFolder, AFailedFlushReplacesNothing) {
    TQedReplaceBatch batch;
    addAll(batch);
    {
        FailingFlush failing;
        EXPECT_THROW(batch.Commit(), EInOutError);
    }
    // The flush fails before any rename, so no file is counted as committed.
    EXPECT_EQ(batch.Committed(), 0u);
    for (const std::string& n : kFiles)
        EXPECT_EQ(read(n), "old " + n);
    EXPECT_EQ(names(), kFiles);
}

// a.htm gets a second name through a hard link, so Add writes it at once instead of queuing it.
// Pending stays 0, the link already shows the new text, and Commit has nothing left to replace.
TEST_F(BatchFolder, AFileWithOtherNamesIsWrittenInPlaceAtOnce) {
    fs::create_hard_link(path("a.htm"), path("link.htm"));
    TQedReplaceBatch batch;
    batch.Add(path("a.htm"), [](TQedFileSink& out) { out.Write("new a"); });
    EXPECT_EQ(batch.Pending(), 0u);
    EXPECT_EQ(read("link.htm"), "new a");
    EXPECT_EQ(batch.Commit(), 0u);
}
