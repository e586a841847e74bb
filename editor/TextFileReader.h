#pragma once
// A text file read in pieces, so that loading never holds the whole file in memory besides
// the store: a first pass learns what only the whole file can tell (whether it holds a NUL,
// its encoding, its line-end style), a second gives its lines as ForEachLine gives them.

#include "editor/Encoding.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace qed {

struct TQedTextFacts {
    TQedEncodingInfo Encoding; // as DetectEncoding tells it from the whole text
    bool LfOnly = false;       // as LooksLfOnly tells it
};

class TQedTextFileReader {
public:
    static constexpr std::size_t kPiece = 1 << 20;
    // Opens a regular file; raises EInOutError as ReadTextFile does.
    explicit TQedTextFileReader(const std::string& name, std::size_t piece = kPiece);
    ~TQedTextFileReader();
    TQedTextFileReader(const TQedTextFileReader&) = delete;
    TQedTextFileReader& operator=(const TQedTextFileReader&) = delete;

    // The first pass. Raises EInOutError when the file cannot be read or holds a NUL byte.
    TQedTextFacts Scan(TQedEncoding fallback);

    // The second pass: each line of the bytes after the first skip ones, as ForEachLine
    // splits them (lfOnly says how), to line; line returns false to stop. A line longer than a
    // piece does not wait to be read whole: start is offered what has been read of it and
    // returns how many of its first bytes it took (they are not offered again), so that start
    // and the calls that follow make the line; or -1 to stop. Raises EInOutError when the file
    // cannot be read, or holds a NUL byte now (it changed since the first pass).
    using LineFn = std::function<bool(const char*, std::int32_t)>;
    using StartFn = std::function<std::int32_t(const char*, std::int32_t)>;
    void ForEachLine(std::size_t skip, bool lfOnly, const LineFn& line, const StartFn& start);

    // Whether the file is still as it was when opened, and each whole pass read as many bytes
    // as it then held: false when it was written to while being read.
    bool Unchanged();

private:
    // Reads the next piece after the first keep bytes of the buffer; false at the end.
    bool readPiece(std::size_t keep, std::size_t& filled);
    // Notes the bytes one whole pass read; a pass cut short notes none.
    void notePass(std::size_t bytes);

    std::string name_;
    int fd_ = -1;
    struct stat opened_ {}; // the file as it was when opened
    bool passesWhole_ = true;
    std::size_t passBytes_ = 0; // read so far in this pass
    std::size_t piece_;
    std::unique_ptr<char[]> buf_;
    std::size_t cap_ = 0;
};

} // namespace qed
