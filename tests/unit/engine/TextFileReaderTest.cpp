// Reading a text file in pieces must give what reading it whole gives: the same encoding and
// line-end style, and the same paragraphs, whatever the piece boundaries cut.

#include "editor/TextFileReader.h"
#include "editor/ParaList.h"
#include "editor/TextFile.h"
#include "fileio/InOutError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace qed;
namespace fs = std::filesystem;

namespace {

// mkstemp creates a file with a unique name. Its descriptor is closed at once and the bytes are
// written through a stream. The destructor removes the file.
class ReaderFile {
public:
    explicit ReaderFile(const std::string& bytes) {
        std::string t = (fs::temp_directory_path() / "quillant-reader-XXXXXX").string();
        const int fd = ::mkstemp(t.data());
        ::close(fd);
        path_ = t;
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~ReaderFile() { fs::remove(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// continues is true where the paragraph was cut by the length limit and carries on in the next
// one. The defaulted comparison and the printer let EXPECT_EQ compare and show vectors of these.
struct Para {
    std::string text;
    bool continues;
    friend bool operator==(const Para&, const Para&) = default;
};
std::ostream& operator<<(std::ostream& o, const Para& p) {
    return o << '"' << p.text << '"' << (p.continues ? "+" : "");
}

// Copies Length bytes from each node's characters, because the text is taken by length rather than
// as a NUL-terminated string.
std::vector<Para> parasOf(TParaList& l) {
    std::vector<Para> out;
    l.ForEachPara([&](const TParaNode& n) {
        out.push_back({std::string(n.chars(), n.Length), n.Continues});
    });
    return out;
}

constexpr std::int32_t kLimit = 8; // paragraph length limit: long lines are cut often

// The limit and the encoding are set before any line is appended, so whole and piecewise reads
// split lines the same way.
std::unique_ptr<TParaList> freshStore(TQedEncoding enc) {
    auto l = std::make_unique<TParaList>(nullptr, false);
    l->SetParaLengthLimit(kLimit);
    l->SetEncoding(enc);
    return l;
}

// The text read whole, as the loader read it before it read in pieces.
std::vector<Para> readWhole(const std::string& bytes, bool lfOnly, TQedEncoding enc) {
    auto l = freshStore(enc);
    ForEachLine(bytes, lfOnly,
                [&](const char* p, std::int32_t n) { return l->AppendLine(p, n, true) == kOk; });
    return parasOf(*l);
}

// The reader walks the file from offset 0 in reads of the given size. Whole lines go to
// AppendLine, and line parts handed to the second callback go to AppendLineHead, which reports
// failure through err.
std::vector<Para> readInPieces(const std::string& path, std::size_t piece, bool lfOnly,
                               TQedEncoding enc) {
    auto l = freshStore(enc);
    TQedTextFileReader reader(path, piece);
    ErrorCode err = kOk;
    reader.ForEachLine(
        0, lfOnly, [&](const char* p, std::int32_t n) { return l->AppendLine(p, n, true) == kOk; },
        [&](const char* p, std::int32_t n) { return l->AppendLineHead(p, n, err); });
    EXPECT_EQ(err, kOk);
    return parasOf(*l);
}

// Scan uses UTF-8 as the default and reports the detected encoding and whether the file looks
// LF-only.
TQedTextFacts scan(const std::string& path, std::size_t piece) {
    TQedTextFileReader reader(path, piece);
    return reader.Scan(TQedEncoding::Utf8);
}

} // namespace

// The cases a piece boundary can break, each with what reading must give.
TEST(TextFileReader, PieceBoundariesCutNothing) {
    // Each case names the boundary it tests, the file bytes, the piece size, the encoding and
    // LF-only result the scan must report, and the paragraphs reading must give.
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t piece;
        TQedEncoding encoding;
        bool lfOnly;
        std::vector<Para> paras; // before the empty one that ends every store
    };
    const Case cases[] = {
        {"a CR ends one piece, its LF starts the next",
         "ab\r\ncd\r\n",
         3,
         TQedEncoding::Utf8,
         false,
         {{"ab", false}, {"cd", false}}},
        {"CRs before a CR LF, cut between them",
         "a\r\r\r\nb",
         2,
         TQedEncoding::Utf8,
         false,
         {{"a\r\r", false}, {"b", false}}},
        {"lone CRs at a piece end",
         "a\r\rb\r\n",
         3,
         TQedEncoding::Utf8,
         false,
         {{"a", false}, {"", false}, {"b", false}}},
        {"a UTF-8 character cut in two",
         "caf\xC3\xA9 ok\r\n",
         4,
         TQedEncoding::Utf8,
         false,
         {{"caf\xC3\xA9 ok", false}}},
        {"a three-byte character cut after its first byte",
         "x\xE6\xBC\xA2y",
         2,
         TQedEncoding::Utf8,
         true,
         {{"x\xE6\xBC\xA2y", false}}},
        {"a long line read over many pieces",
         "aaa bbb ccc ddd eee fff\nz",
         5,
         TQedEncoding::Utf8,
         true,
         {{"aaa bbb ", true}, {"ccc ddd ", true}, {"eee fff", false}, {"z", false}}},
        {"a long line of UTF-8 without blanks",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         3,
         TQedEncoding::Utf8,
         true,
         {{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true}, {"\xC3\xA9\xC3\xA9", false}}},
        {"a byte that is not UTF-8 in a late piece",
         "abcdefg\xE9h",
         4,
         TQedEncoding::Windows1252,
         true,
         {{"abcdefg\xE9", true}, {"h", false}}},
        {"a character cut by the end of the file",
         "abc\xC3",
         2,
         TQedEncoding::Windows1252,
         true,
         {{"abc\xC3", false}}},
    };
    // For each case the scan facts are checked first, then the piecewise read. For example, "aaa
    // bbb ccc ddd eee fff" with limit 8 splits after a blank into "aaa bbb " and "ccc ddd ", both
    // continuing, then "eee fff". Every expected list also gets the store's closing empty
    // paragraph.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReaderFile file(c.bytes);
        const TQedTextFacts facts = scan(file.Path(), c.piece);
        EXPECT_EQ(facts.Encoding.Encoding, c.encoding);
        EXPECT_EQ(facts.LfOnly, c.lfOnly);
        std::vector<Para> expected = c.paras;
        expected.push_back({"", false});
        EXPECT_EQ(readInPieces(file.Path(), c.piece, c.lfOnly, c.encoding), expected);
    }
}

// Every piece size gives what reading the text whole gives.
TEST(TextFileReader, EveryPieceSizeReadsAsTheWholeText) {
    const std::string texts[] = {
        "line one\r\nline two\r\n\r\nlast",
        "a\rb\r\r\nc\n\nd\r",
        "lf only\nwith a \r inside\nand \r\r\n one\n",
        "<P>caf\xC3\xA9 \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE6\xBC\xA2\xE5\xAD\x97\r\nend   "
        "\r\n",
        "\xEF\xBB\xBFmarked\r\n",
        "<meta charset=\"windows-1252\">plain ascii\r\n",
        "verylonglinewithoutanyblankatallthatgoesonandon\r\nshort\r\n",
        std::string(40, '\r') + "x" + std::string(30, '\n'),
        "trailing blanks   \nof a long line      that is cut     \n",
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
        "abcdefg\xF0\x9F\x98\x80xyz\r\nab\xE6\xBC\xA2\xE6\xBC\xA2\xE6\xBC\xA2", // cut by the limit
        "",
    };
    // Encoding is detected once from the whole bytes with UTF-8 as the default. For both line-end
    // modes the whole read becomes the reference, and every piece size from 1 to 13 must match it.
    // The scan's LfOnly must equal LooksLfOnly on the whole bytes, whichever mode is used to read.
    for (const std::string& bytes : texts) {
        const ReaderFile file(bytes);
        const TQedEncodingInfo enc = DetectEncoding(bytes, TQedEncoding::Utf8);
        for (const bool lfOnly : {false, true}) {
            const auto whole = readWhole(bytes, lfOnly, enc.Encoding);
            for (std::size_t piece = 1; piece <= 13; ++piece) {
                SCOPED_TRACE(testing::Message()
                             << '"' << bytes << "\" lfOnly " << lfOnly << " piece " << piece);
                const TQedTextFacts facts = scan(file.Path(), piece);
                EXPECT_EQ(facts.Encoding.Encoding, enc.Encoding);
                EXPECT_EQ(facts.Encoding.Bom, enc.Bom);
                EXPECT_EQ(facts.LfOnly, LooksLfOnly(bytes));
                EXPECT_EQ(readInPieces(file.Path(), piece, lfOnly, enc.Encoding), whole);
            }
        }
    }
}

TEST(TextFileReader, RefusesNulInEitherPass) {
    // The length 20 is passed so the string keeps the NUL at byte 13 instead of ending there.
    const ReaderFile file(std::string("text\r\nwith a \0 NUL\r\n", 20));
    TQedTextFileReader reader(file.Path(), 4);
    EXPECT_THROW(reader.Scan(TQedEncoding::Utf8), EInOutError);
    // A second reader is used, so the line pass meets the NUL without a scan having run first.
    TQedTextFileReader second(file.Path(), 4);
    EXPECT_THROW(second.ForEachLine(
                     0, false, [](const char*, std::int32_t) { return true; },
                     [](const char*, std::int32_t) { return 0; }),
                 EInOutError);
}
