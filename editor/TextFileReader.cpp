#include "editor/TextFileReader.h"

#include "editor/TextFile.h"
#include "editor/Wrap.h"
#include "fileio/FileSystem.h"
#include "fileio/InOutError.h"
#include "fileio/PathNames.h"
#include "fileio/ReadFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace qed {

namespace {

constexpr std::size_t kHead = 1024; // where a declared charset is looked for

// The length a UTF-8 lead byte announces; 0 for a byte that starts no sequence.
std::size_t announcedLength(unsigned char b) {
    return b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
}

// What DetectEncoding and LooksLfOnly learn from the whole text, learnt a piece at a time.
class Sniffer {
public:
    void Feed(const char* data, std::size_t n) {
        if (head_.size() < kHead) head_.append(data, std::min(n, kHead - head_.size()));
        countLineEnds(data, n);
        if (!invalid_) checkUtf8(reinterpret_cast<const unsigned char*>(data), n);
    }
    TQedTextFacts Finish(TQedEncoding fallback) {
        cr_ += crRun_;
        // A sequence cut short by the end of the file is not UTF-8.
        if (!carry_.empty()) invalid_ = true;
        TQedTextFacts f;
        f.LfOnly = lf_ + crLf_ + cr_ == 0 || lf_ >= crLf_ + cr_;
        if (head_.substr(0, kUtf8Bom.size()) == kUtf8Bom || (!invalid_ && !multiByte_))
            f.Encoding = DetectEncoding(head_, fallback); // the mark, or a declared charset
        else
            f.Encoding = {invalid_ ? TQedEncoding::Windows1252 : TQedEncoding::Utf8, false};
        return f;
    }

private:
    // As LooksLfOnly counts: a run of CRs before an LF is one CR LF, else each CR is one. Blanks
    // between the CRs and the LF go when the line is trimmed, so they count as a CR LF too.
    void countLineEnds(const char* p, std::size_t n) {
        for (const char* end = p + n; p < end; ++p) {
            const char c = *p;
            if (c == '\r') {
                if (blanksAfterCr_) endCrRun();
                ++crRun_;
            } else if (c == '\n') {
                ++(crRun_ ? crLf_ : lf_);
                crRun_ = 0;
                blanksAfterCr_ = false;
            } else if (crRun_ && isBlank(c)) {
                blanksAfterCr_ = true;
            } else if (crRun_) {
                endCrRun();
            }
        }
    }
    void endCrRun() {
        cr_ += crRun_;
        crRun_ = 0;
        blanksAfterCr_ = false;
    }
    void checkUtf8(const unsigned char* p, std::size_t n) {
        std::size_t i = 0;
        // A sequence begun in the last piece is finished first.
        while (!carry_.empty() && i < n) {
            carry_ += char(p[i++]);
            const auto* c = reinterpret_cast<const unsigned char*>(carry_.data());
            if (carry_.size() < announcedLength(c[0])) continue;
            if (Utf8SequenceLength(c, carry_.size()) != int(carry_.size())) {
                invalid_ = true;
                return;
            }
            multiByte_ = true;
            carry_.clear();
        }
        if (SkipValidUtf8(p, n, i)) multiByte_ = true;
        if (i == n) return;
        // Cut by the end of the piece, it may go on in the next.
        if (announcedLength(p[i]) > n - i &&
            std::all_of(p + i + 1, p + n, [](unsigned char b) { return (b & 0xC0) == 0x80; })) {
            carry_.assign(reinterpret_cast<const char*>(p + i), n - i);
            return;
        }
        invalid_ = true;
    }

    std::string head_, carry_;
    bool invalid_ = false, multiByte_ = false, blanksAfterCr_ = false;
    std::size_t lf_ = 0, crLf_ = 0, cr_ = 0, crRun_ = 0;
};

// Where the lines of data[0, n) that are surely whole end: after its last line end, unless
// that is a run of CRs at the very end, which the next piece may turn into a CR LF.
std::size_t wholeLinesEnd(const char* data, std::size_t n, bool lfOnly) {
    if (lfOnly) {
        const void* lf = ::memrchr(data, '\n', n);
        return lf ? std::size_t(static_cast<const char*>(lf) - data) + 1 : 0;
    }
    std::size_t end = n;
    while (end > 0 && data[end - 1] == '\r')
        --end;
    for (std::size_t i = end; i > 0; --i)
        if (data[i - 1] == '\n' || data[i - 1] == '\r') return i;
    return 0;
}

} // namespace

TQedTextFileReader::TQedTextFileReader(const std::string& name, std::size_t piece)
    : name_(name), piece_(std::max<std::size_t>(piece, 1)) {
    fd_ = OpenRegularFile(name, opened_);
    // A small file is read whole in one piece of its own size, not a megabyte's.
    if (opened_.st_size >= 0)
        piece_ = std::min(piece_, std::max<std::size_t>(std::size_t(opened_.st_size) + 1, 4096));
}

TQedTextFileReader::~TQedTextFileReader() {
    if (fd_ >= 0) FileSystem().Close(fd_);
}

bool TQedTextFileReader::readPiece(std::size_t keep, std::size_t& filled) {
    if (!buf_ || cap_ < keep + piece_) {
        // Room beside the first piece for the unfinished line a piece ends with; a longer one
        // doubles the buffer.
        const std::size_t cap = buf_ ? std::max(keep + piece_, cap_ * 2)
                                     : piece_ + std::min<std::size_t>(piece_, 64 * 1024);
        std::unique_ptr<char[]> grown(new char[cap]);
        if (keep) std::memcpy(grown.get(), buf_.get(), keep);
        buf_ = std::move(grown);
        cap_ = cap;
    }
    for (;;) {
        const ssize_t r = FileSystem().Read(fd_, buf_.get() + keep, piece_);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) FailOnFile("Cannot read", name_, errno);
        filled = keep + std::size_t(r);
        passBytes_ += std::size_t(r);
        if (std::memchr(buf_.get() + keep, '\0', std::size_t(r)))
            RefuseNulBytes(name_, passBytes_ == std::size_t(r)
                                      ? std::string_view(buf_.get(), filled)
                                      : std::string_view());
        return r > 0;
    }
}

TQedTextFacts TQedTextFileReader::Scan(TQedEncoding fallback) {
    Sniffer sniffer;
    std::size_t filled = 0;
    passBytes_ = 0;
    while (readPiece(0, filled))
        sniffer.Feed(buf_.get(), filled);
    notePass(passBytes_);
    return sniffer.Finish(fallback);
}

void TQedTextFileReader::notePass(std::size_t bytes) {
    if (bytes != std::size_t(opened_.st_size)) passesWhole_ = false;
}

bool TQedTextFileReader::Unchanged() {
    auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    struct stat now {};
    struct stat named {};
    // A write shows in the size or the times; a file put in place of this one under its name
    // is another inode.
    return passesWhole_ && FileSystem().Fstat(fd_, now) == 0 && now.st_size == opened_.st_size &&
           same(now.st_mtim, opened_.st_mtim) && same(now.st_ctim, opened_.st_ctim) &&
           FileSystem().Stat(name_, named) == 0 && named.st_ino == opened_.st_ino &&
           named.st_dev == opened_.st_dev;
}

void TQedTextFileReader::ForEachLine(std::size_t skip, bool lfOnly, const LineFn& line,
                                     const StartFn& start) {
    if (::lseek(fd_, off_t(skip), SEEK_SET) < 0) FailOnFile("Cannot read", name_, errno);
    passBytes_ = skip;
    bool goOn = true;
    auto each = [&](const char* p, std::int32_t n) { return goOn = line(p, n); };
    std::size_t carry = 0, filled = 0;
    while (goOn && readPiece(carry, filled)) {
        const char* data = buf_.get();
        const std::size_t whole = wholeLinesEnd(data, filled, lfOnly);
        qed::ForEachLine(std::string_view(data, whole), lfOnly, each);
        if (!goOn) return;
        // The line not yet ended: what is surely its text may go now.
        std::size_t known = filled;
        if (!lfOnly)
            while (known > whole && data[known - 1] == '\r')
                --known;
        std::size_t from = whole;
        if (known > from) {
            const std::int32_t taken =
                start(data + from, std::int32_t(std::min<std::size_t>(known - from, INT32_MAX)));
            if (taken < 0) return;
            from += std::size_t(taken);
        }
        carry = filled - from;
        std::memmove(buf_.get(), data + from, carry);
    }
    if (goOn && carry) qed::ForEachLine(std::string_view(buf_.get(), carry), lfOnly, each);
    if (goOn) notePass(passBytes_);
}

} // namespace qed
