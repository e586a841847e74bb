#pragma once
// Text files as the editor reads and writes them: whole-file reads that refuse binary data,
// the line splitting of both line-end styles, and a replacement that never destroys the old
// file before the new one is complete.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qed {

// The whole file. Raises EInOutError with the system's message when it cannot be read, and
// when it holds a NUL byte (the text would be cut short there).
std::string ReadTextFile(const std::string& name);

// True when the first 512 bytes (or the whole of a shorter file) hold no CR: such a file is
// read as LF-only text. When those bytes hold no line end at all, the first line end decides.
bool LooksLfOnly(std::string_view bytes);

// Each line, without its line end. LF-only text: every LF ends a line and a CR is an ordinary
// character. CR LF text: CR LF, a lone LF or a lone CR ends a line. A final line end does not
// start another line. fn returns false to stop.
void ForEachLine(std::string_view bytes, bool lfOnly,
                 const std::function<bool(const char*, std::int32_t)>& fn);

// Buffered output to the temporary file of a replacement. Write raises EInOutError.
class TQedFileSink {
public:
    virtual ~TQedFileSink() = default;
    virtual void Write(const char* data, std::size_t n) = 0;
    void Write(std::string_view s) { Write(s.data(), s.size()); }
};

// Writes what produce writes to a temporary file in name's folder, flushes it to disk and
// renames it over name, keeping name's permissions. With a backup name, the old file becomes
// the backup (replacing an older one). Any failure raises EInOutError with the system's
// message and leaves the old file and any backup as they were.
void ReplaceFile(const std::string& name, const std::function<void(TQedFileSink&)>& produce,
                 const std::string& backupName = {});

// name with its extension replaced by "." + ext ("page.htm" -> "page.BAK").
std::string BackupNameFor(const std::string& name, const std::string& ext);

} // namespace qed
