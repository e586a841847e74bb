#pragma once
// Text files as the editor reads and writes them: whole-file reads that refuse binary data,
// the choice of line-end style and the line splitting of both styles. Files are written
// through ReplaceFile, which never destroys the old file before the new one is complete.

#include "fileio/ReplaceFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qed {

// The whole file. Raises EInOutError with the system's message when it cannot be read, when
// it is not a regular file, and when it holds a NUL byte (the text would be cut short there).
std::string ReadTextFile(const std::string& name);
// Raises the EInOutError of a file that holds a NUL byte.
// start: the file's first bytes, when they are at hand, to name UTF-16 (which holds NUL bytes).
[[noreturn]] void RefuseNulBytes(const std::string& name, std::string_view start = {});

// True when the text is to be read as LF-only: lone LFs end at least as many of its lines as
// CR LFs and lone CRs together, or it has no line end at all. The whole text is counted, so
// that a stray CR, wherever trimming moves it, cannot turn an LF file into a CR LF one; CRs
// followed by blanks and an LF count as the CR LF they become once the blanks are trimmed.
bool LooksLfOnly(std::string_view bytes);

// Each line, without its line end, in one pass over the bytes. LF-only text: every LF ends a
// line and a CR is an ordinary character. CR LF text: CR LF, a lone LF or a lone CR (as in
// old Macintosh files) ends a line; CRs directly before a CR LF are ordinary characters, so
// that the line reads back as it was written. A final line end does not start another line.
// fn returns false to stop.
void ForEachLine(std::string_view bytes, bool lfOnly,
                 const std::function<bool(const char*, std::int32_t)>& fn);

// name with its extension replaced by "." + ext ("page.htm" -> "page.BAK").
std::string BackupNameFor(const std::string& name, const std::string& ext);

} // namespace qed
