/*
 * Reads regular files into strings: OpenRegularFile opens without blocking and checks the kind
 * with fstat before any read. readUpTo then reads chunks until the end or a byte limit and closes
 * the descriptor whether it stops at the end, at the limit or on an error.
 */
#include "fileio/ReadFile.h"

#include "fileio/FileSystem.h"
#include "fileio/PathNames.h"

#include <algorithm>
#include <fcntl.h>
#include <memory>

namespace qed {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

} // namespace

// Anything but a regular file is refused without waiting on it.
int OpenRegularFile(const std::string& name, struct stat& st) {
    TQedFileSystem& fs = FileSystem();
    // Opening a pipe or a device must not wait for a writer: the kind is checked first.
    const int fd = fs.Open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) FailOnFile("Cannot open", name, errno);
    if (fs.Fstat(fd, st) != 0) {
        const int err = errno;
        fs.Close(fd);
        FailOnFile("Cannot read", name, err);
    }
    if (!S_ISREG(st.st_mode)) {
        fs.Close(fd);
        throw EInOutError("Cannot open \"" + name + "\": it is " + kindOf(st.st_mode) +
                              ", not a file that can be read as text.",
                          S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    return fd;
}

namespace {

// Reads up to limit bytes; true when the end of the file was reached.
bool readUpTo(const std::string& name, int fd, std::size_t limit, std::string& bytes) {
    TQedFileSystem& fs = FileSystem();
    constexpr std::size_t kChunk = 1 << 18;
    std::unique_ptr<char[]> buf(new char[kChunk]);
    for (;;) {
        // One byte past the limit is asked for so that a longer file shows itself: with limit 10
        // and 10 bytes held, want is 1; a read of 0 means the file was whole, while a read of 1
        // makes 11, which is cut back to 10 and returns false.
        const std::size_t want = std::min(kChunk, limit - bytes.size() + 1);
        const ssize_t r = fs.Read(fd, buf.get(), want);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            // errno is saved first because Close may change it.
            const int err = errno;
            fs.Close(fd);
            FailOnFile("Cannot read", name, err);
        }
        if (r == 0) break;
        bytes.append(buf.get(), std::size_t(r));
        if (bytes.size() > limit) {
            bytes.resize(limit);
            fs.Close(fd);
            return false;
        }
    }
    fs.Close(fd);
    return true;
}

} // namespace

std::string ReadWholeFile(const std::string& name) {
    struct stat st {};
    const int fd = OpenRegularFile(name, st);
    std::string bytes;
    if (st.st_size > 0) bytes.reserve(std::size_t(st.st_size));
    // The limit is npos - 1 because npos would make want wrap to 0 and stop at once; the result is
    // ignored since no string can pass that limit.
    readUpTo(name, fd, std::string::npos - 1, bytes);
    return bytes;
}

std::string ReadFileHead(const std::string& name, std::size_t maxBytes, bool* whole) {
    struct stat st {};
    const int fd = OpenRegularFile(name, st);
    std::string bytes;
    const bool all = readUpTo(name, fd, maxBytes, bytes);
    if (whole) *whole = all;
    return bytes;
}

} // namespace qed
