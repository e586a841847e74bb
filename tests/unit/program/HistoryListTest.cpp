// History lists: their bytes, their files, and picture sizes read from file headers.

#include "dialogs/HistoryList.h"
#include "app/WorkDir.h"
#include "dialogs/PictureSize.h"
#include "fileio/FileSystem.h"
#include "fileio/InOutError.h"
#include "fileio/ReadFile.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using qed::TQedEncoding;

// Tests history lists. ParseHistory and FormatHistory convert between bytes and entries, and
// LoadHistoryFile and SaveHistoryEntry keep lists in files. Picture sizes are read from file
// headers. The HistoryFiles fixture points the work directory at a fresh temporary directory for
// each test and restores the previous one afterwards. bytesOf returns a file's raw bytes, or
// "<missing>" when it cannot be opened. write replaces a file's contents and fails the test if it
// cannot open the file.
std::string bytesOf(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

void write(const QString& name, std::string_view bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qsizetype(bytes.size()));
}

class HistoryFiles : public ::testing::Test {
protected:
    // The old work directory is saved before switching so that TearDown can restore it for later
    // tests.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        old_ = GetWorkDir();
        SetWorkDir(dir_.path());
    }
    void TearDown() override { SetWorkDir(old_); }
    QString file(const char* name) const { return dir_.path() + "/" + name; }

    QTemporaryDir dir_;
    QString old_;
};

} // namespace

TEST(HistoryList, ReadsEveryLineEndAndStopsAtNul) {
    // LF, CRLF and CR each end an entry, and NUL ends the list. A final line end adds no empty
    // entry, but a blank line between entries does. Bytes are kept unconverted. FormatHistory puts
    // CRLF after every entry, empty ones included.
    const std::pair<std::string_view, THistory> cases[] = {
        {std::string_view("a\nb\r\nc\rd\0e", 10), {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"last", {"last"}},
        {"", {}},
        {"\xC3\xA4\r\n\xE4\r\n", {"\xC3\xA4", "\xE4"}},
    };
    for (const auto& [bytes, entries] : cases)
        EXPECT_EQ(ParseHistory(bytes), entries) << bytes;
    EXPECT_EQ(FormatHistory({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(HistoryList, EntriesAreTextInTheirOwnEncoding) {
    // Valid UTF-8 is kept, and other bytes are read as Windows-1252, so 0xE4 and its UTF-8 pair
    // give the same text and 0x80 gives the euro sign.
    EXPECT_EQ(HistoryEntryText("\xC3\xA4.htm").toStdString(), "\xC3\xA4.htm");
    EXPECT_EQ(HistoryEntryText("\xE4.htm").toStdString(), "\xC3\xA4.htm");
    EXPECT_EQ(HistoryEntryText("\x80").toStdString(), "\xE2\x82\xAC");
}

TEST(HistoryList, UniqueIgnoringCaseFirstSpellingKept) {
    // Matching ignores case beyond ASCII (Ä finds ä). MergeHistory appends only new entries and
    // keeps the first spelling, so b, A and C are dropped. CleanHistoryEntry turns each CRLF, CR
    // or LF into one space and removes NUL.
    const THistory list = {"Index.htm", "\xC3\xA4.htm"};
    EXPECT_TRUE(HistoryHas(list, "INDEX.HTM"));
    EXPECT_TRUE(HistoryHas(list, QString::fromUtf8("\xC3\x84.HTM")));
    EXPECT_FALSE(HistoryHas(list, "Index.html"));
    EXPECT_EQ(MergeHistory({"a", "B"}, {"b", "A", "c", "C"}), (THistory{"a", "B", "c"}));
    EXPECT_EQ(CleanHistoryEntry(QString("a\r\nb\rc\nd") + QChar(0) + "e").toStdString(),
              "a b c de");
}

TEST_F(HistoryFiles, OneEntryPerSpellingInOrderOfFirstUse) {
    const QString name = file("URLS.HIS");
    // With no file yet the list loads empty. INDEX.HTM repeats Index.htm and is not stored. The
    // empty entry is stored once, and the line break in "a\r\nb" becomes a space.
    THistory list = LoadHistoryFile(name);
    EXPECT_TRUE(list.empty());
    SaveHistoryEntry(name, list, "Index.htm", TQedEncoding::Windows1252);
    SaveHistoryEntry(name, list, "INDEX.HTM", TQedEncoding::Windows1252);
    SaveHistoryEntry(name, list, "", TQedEncoding::Windows1252);
    SaveHistoryEntry(name, list, "", TQedEncoding::Windows1252);
    SaveHistoryEntry(name, list, "a\r\nb", TQedEncoding::Windows1252);
    EXPECT_EQ(bytesOf(name), "Index.htm\r\n\r\na b\r\n");
    EXPECT_EQ(LoadHistoryFile(name), list);
}

TEST_F(HistoryFiles, EntriesKeepTheDocumentsEncoding) {
    const QString name = file("HOSTS.HIS");
    THistory list;
    const QString text = QString::fromUtf8("\xC3\xA4.htm");
    // Each entry is written in the encoding passed with it: ä.htm as the byte 0xE4 and ö.htm as
    // UTF-8. Ä.HTM matches ä.htm and is dropped.
    SaveHistoryEntry(name, list, text, TQedEncoding::Windows1252);
    SaveHistoryEntry(name, list, QString::fromUtf8("\xC3\xB6.htm"), TQedEncoding::Utf8);
    SaveHistoryEntry(name, list, QString::fromUtf8("\xC3\x84.HTM"), TQedEncoding::Utf8);
    EXPECT_EQ(bytesOf(name), "\xE4.htm\r\n\xC3\xB6.htm\r\n");
}

TEST_F(HistoryFiles, TwoRunningCopiesKeepEachOthersEntries) {
    const QString name = file("IMAGES.HIS");
    write(name, "a\r\n");
    // The save rereads the file before appending, so the entry stored through the other list
    // survives and mine picks it up as well.
    THistory mine = LoadHistoryFile(name), theirs = LoadHistoryFile(name);
    SaveHistoryEntry(name, theirs, "from them", TQedEncoding::Utf8);
    SaveHistoryEntry(name, mine, "from me", TQedEncoding::Utf8);
    EXPECT_EQ(bytesOf(name), "a\r\nfrom them\r\nfrom me\r\n");
    EXPECT_EQ(mine, (THistory{"a", "from them", "from me"}));
}

TEST_F(HistoryFiles, DamagedOrStrangeFilesNeverFail) {
    // Damaged: stray bytes, NUL, line ends of every kind.
    const QString damaged = file("URLS.HIS");
    write(damaged, std::string_view("x\xFF\r\r\n\n\0garbage", 14));
    // The CR after x\xFF ends the first entry, then CRLF and LF each add an empty one before the
    // NUL stops reading.
    EXPECT_EQ(LoadHistoryFile(damaged), (THistory{"x\xFF", "", ""}));
    // A folder or a named pipe in the list's place: no entries, and no waiting.
    QDir().mkdir(file("HOSTS.HIS"));
    EXPECT_TRUE(LoadHistoryFile(file("HOSTS.HIS")).empty());
    // A FIFO with no writer loads empty instead of blocking in open.
    ASSERT_EQ(mkfifo(file("IMAGES.HIS").toLocal8Bit().constData(), 0600), 0);
    EXPECT_TRUE(LoadHistoryFile(file("IMAGES.HIS")).empty());
    // Writing over a list that cannot be read would lose it: reported, left alone.
    THistory list;
    // The FIFO cannot be read, so saving throws EInOutError, and stat shows it is still a FIFO.
    EXPECT_THROW(SaveHistoryEntry(file("IMAGES.HIS"), list, "a", TQedEncoding::Utf8),
                 qed::EInOutError);
    struct stat st {};
    ASSERT_EQ(stat(file("IMAGES.HIS").toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(HistoryFiles, AListThatCannotBeReadIsNotReplaced) {
    // As a file the user may not read: opening it fails, the list loads empty, and storing in
    // it must not put a one-entry list in its place.
    struct Unreadable : qed::TQedFileSystem {
        std::string name;
        // Only read-only opens of this one path fail with EACCES, so writes still succeed. The
        // throw below must therefore come from the save itself refusing.
        int Open(const std::string& path, int flags, mode_t mode) override {
            if (path == name && (flags & O_ACCMODE) == O_RDONLY) {
                errno = EACCES;
                return -1;
            }
            return qed::TQedFileSystem::Open(path, flags, mode);
        }
    } fs;
    const QString name = file("URLS.HIS");
    write(name, "a\r\nb\r\n");
    fs.name = name.toStdString();
    qed::SetFileSystem(&fs);
    THistory list = LoadHistoryFile(name);
    EXPECT_TRUE(list.empty());
    EXPECT_THROW(SaveHistoryEntry(name, list, "c", TQedEncoding::Utf8), qed::EInOutError);
    qed::SetFileSystem(nullptr);
    EXPECT_EQ(bytesOf(name), "a\r\nb\r\n");
}

TEST_F(HistoryFiles, AHugeFileLoadsItsHeadAndIsNotReplaced) {
    const QString name = file("URLS.HIS");
    std::string huge = "first\r\n";
    // 33 MiB of 'x' on one line; only the complete first line loads, and saving throws without
    // shortening the file.
    huge += std::string((33u << 20), 'x'); // one endless line past the limit
    write(name, huge);
    EXPECT_EQ(LoadHistoryFile(name), (THistory{"first"}));
    THistory list = LoadHistoryFile(name);
    EXPECT_THROW(SaveHistoryEntry(name, list, "b", TQedEncoding::Utf8), qed::EInOutError);
    EXPECT_EQ(QFile(name).size(), qint64(huge.size()));
}

TEST(PictureSize, FromTheHeaderOnly) {
    std::string gif = "GIF89a";
    gif += std::string("\x28\x00\x14\x00", 4); // 40 x 20
    const QByteArray gifBytes(gif.data(), qsizetype(gif.size()));
    // Nine bytes of head, a zero width or an extension that is not a picture type each give
    // nullopt.
    EXPECT_EQ(PictureSizeFromHead(gifBytes, ".gif"), QSize(40, 20));
    EXPECT_EQ(PictureSizeFromHead(gifBytes.left(9), ".gif"), std::nullopt);
    EXPECT_EQ(PictureSizeFromHead(QByteArray("GIF89a\0\0\x14\0", 10), ".gif"), std::nullopt);
    EXPECT_EQ(PictureSizeFromHead(gifBytes, ".txt"), std::nullopt);

    QByteArray png, jpeg;
    QBuffer pngOut(&png), jpegOut(&jpeg);
    QImage image(33, 17, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(&pngOut, "PNG"));
    EXPECT_EQ(PictureSizeFromHead(png, ".png"), QSize(33, 17));
    // The eight-byte PNG signature alone gives no size. The JPEG checks run only if Qt can write
    // JPEG here.
    EXPECT_EQ(PictureSizeFromHead(png.left(8), ".png"), std::nullopt);
    if (image.save(&jpegOut, "JPEG")) {
        EXPECT_EQ(PictureSizeFromHead(jpeg, ".jpg"), QSize(33, 17));
        EXPECT_EQ(PictureSizeFromHead(jpeg, ".jpeg"), QSize(33, 17));
    }
    // The extension comes from the file name, not from the directory "a.b", and is lowercased with
    // its dot; no extension gives an empty string.
    EXPECT_EQ(PictureExtension("/a.b/Logo.GIF").toStdString(), ".gif");
    EXPECT_EQ(PictureExtension("/a.b/logo").toStdString(), "");
}

TEST_F(HistoryFiles, PictureFilesOfEveryKind) {
    std::string gif = "GIF89a";
    gif += std::string("\x28\x00\x14\x00", 4);
    write(file("Logo.GIF"), gif + "the rest of the picture");
    write(file("short.gif"), gif.substr(0, 9));
    // PictureSizeOf reads a file's head by name and accepts the uppercase .GIF. A short file, a
    // missing file or a FIFO gives nullopt.
    EXPECT_EQ(PictureSizeOf(file("Logo.GIF")), QSize(40, 20));
    EXPECT_EQ(PictureSizeOf(file("short.gif")), std::nullopt);
    EXPECT_EQ(PictureSizeOf(file("missing.gif")), std::nullopt);
    ASSERT_EQ(mkfifo(file("x.gif").toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(PictureSizeOf(file("x.gif")), std::nullopt); // returns, never waits for a writer
    QImage(5, 6, QImage::Format_RGB32).save(file("p.png"), "PNG");
    EXPECT_EQ(PictureSizeOf(file("p.png")), QSize(5, 6));
}

TEST(ReadFileHead, ReadsNoMoreThanAsked) {
    QTemporaryDir dir;
    const QString name = dir.path() + "/f";
    write(name, "0123456789");
    bool whole = false;
    // Returns at most the requested bytes and sets whole when the file fit; asking for exactly its
    // length of 10 counts as whole. A directory throws EInOutError.
    EXPECT_EQ(qed::ReadFileHead(name.toStdString(), 4, &whole), "0123");
    EXPECT_FALSE(whole);
    EXPECT_EQ(qed::ReadFileHead(name.toStdString(), 10, &whole), "0123456789");
    EXPECT_TRUE(whole);
    EXPECT_THROW(qed::ReadFileHead(dir.path().toStdString(), 4), qed::EInOutError);
}
