#pragma once
// Writing a file whole without ever destroying the old one before the new one is complete.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qed {

// Buffered output to the temporary file of a replacement. Write raises EInOutError. A write
// that fits the buffer is a copy, so a text can go out in many small pieces.
class TQedFileSink {
public:
    virtual ~TQedFileSink() = default;
    void Write(const char* data, std::size_t n) {
        if (n <= std::size_t(end_ - at_)) {
            if (n) std::memcpy(at_, data, n);
            at_ += n;
            return;
        }
        Spill(data, n);
    }
    void Write(std::string_view s) { Write(s.data(), s.size()); }
    // A piece and a short ending after it (a line and its line end) in one step.
    void WriteLine(const char* data, std::size_t n, std::string_view end) {
        if (n + end.size() <= std::size_t(end_ - at_)) {
            std::memcpy(at_, data, n);
            at_ += n;
            for (const char c : end)
                *at_++ = c;
            return;
        }
        Write(data, n);
        Write(end);
    }

protected:
    // The buffer is full: writes it out and takes the data.
    virtual void Spill(const char* data, std::size_t n) = 0;
    char* at_ = nullptr; // where the buffer's free room starts
    char* end_ = nullptr;
};

// Writes what produce writes to a temporary file beside name, flushes it to disk and puts it
// in name's place. What the user set on the file stays: its permissions, its owner and group
// where the system allows, its other hard links and the symbolic link that leads to it (one
// that leads nowhere yet gets its file made). With a backup name, the old text becomes the
// backup (replacing an older one). Any failure raises EInOutError naming the file, or the
// folder when no file can be made there, and leaves the old file and any backup as they were.
//
// The temporary file is named "<name>.quillant-save-XXXXXX"; one that an interrupted save
// left behind is removed by the next save of the same file. (A folder is read for them once a
// session, at its first save; later ones this program leaves itself are remembered.)
void ReplaceFile(const std::string& name, const std::function<void(TQedFileSink&)>& produce,
                 const std::string& backupName = {});

// Several files replaced as ReplaceFile replaces one, with one flush to disk for all of them:
// Add writes a new text to its temporary file at once; Commit flushes every temporary to disk,
// then puts each in its file's place in the order added and flushes their folders. A file
// whose replacement cannot wait (one with other hard links, or whose owner a new file cannot
// keep) is replaced by Add itself. Until Commit, every file keeps its old text; a failure
// raises EInOutError naming the file and leaves it and the files after it as they were, with
// no temporary file left; the ones before it are replaced. Temporaries not committed are
// removed on destruction.
class TQedReplaceBatch {
public:
    TQedReplaceBatch();
    ~TQedReplaceBatch();
    TQedReplaceBatch(const TQedReplaceBatch&) = delete;
    TQedReplaceBatch& operator=(const TQedReplaceBatch&) = delete;

    void Add(const std::string& name, const std::function<void(TQedFileSink&)>& produce);
    // Files added and not yet committed, and the bytes of their new texts.
    std::size_t Pending() const;
    std::size_t PendingBytes() const { return pendingBytes_; }
    // Returns how many files are in place: all that were pending unless it raises.
    std::size_t Commit();
    // Files put in place by the last Commit, also when it raised.
    std::size_t Committed() const { return committed_; }

private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::size_t pendingBytes_ = 0;
    std::size_t committed_ = 0;
};

// True when name is an existing file that the user has marked read-only (no write permission
// for anyone), or that this user may not write: a save should ask before replacing it.
bool FileIsReadOnly(const std::string& name);

} // namespace qed
