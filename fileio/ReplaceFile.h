#pragma once
// Writing a file whole without ever destroying the old one before the new one is complete.

#include <functional>
#include <string>
#include <string_view>

namespace qed {

// Buffered output to the temporary file of a replacement. Write raises EInOutError.
class TQedFileSink {
public:
    virtual ~TQedFileSink() = default;
    virtual void Write(const char* data, std::size_t n) = 0;
    void Write(std::string_view s) { Write(s.data(), s.size()); }
};

// Writes what produce writes to a temporary file beside name, flushes it to disk and puts it
// in name's place. What the user set on the file stays: its permissions, its owner and group
// where the system allows, its other hard links and the symbolic link that leads to it (one
// that leads nowhere yet gets its file made). With a backup name, the old text becomes the
// backup (replacing an older one). Any failure raises EInOutError naming the file, or the
// folder when no file can be made there, and leaves the old file and any backup as they were.
//
// The temporary file is named "<name>.quillant-save-XXXXXX"; one that an interrupted save
// left behind is removed by the next save of the same file.
void ReplaceFile(const std::string& name, const std::function<void(TQedFileSink&)>& produce,
                 const std::string& backupName = {});

// True when name is an existing file that the user has marked read-only (no write permission
// for anyone), or that this user may not write: a save should ask before replacing it.
bool FileIsReadOnly(const std::string& name);

} // namespace qed
