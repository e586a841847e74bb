#include "editor/TextFile.h"

#include "editor/FileSystem.h"
#include "editor/QedExceptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace qed {

namespace {

[[noreturn]] void fail(const char* what, const std::string& name, int err) {
    throw EInOutError(std::string(what) + " \"" + name + "\": " + std::strerror(err), err);
}

std::string dirOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class FdSink : public TQedFileSink {
public:
    FdSink(int fd, const std::string& name) : fd_(fd), name_(name) { buf_.reserve(kSize); }
    void Write(const char* data, std::size_t n) override {
        if (buf_.size() + n > kSize) Flush();
        if (n >= kSize) {
            writeAll(data, n);
            return;
        }
        buf_.append(data, n);
    }
    void Flush() {
        writeAll(buf_.data(), buf_.size());
        buf_.clear();
    }

private:
    static constexpr std::size_t kSize = 1 << 18;
    void writeAll(const char* p, std::size_t n) {
        while (n > 0) {
            const ssize_t w = FileSystem().Write(fd_, p, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) fail("Cannot write", name_, w < 0 ? errno : ENOSPC);
            p += w;
            n -= std::size_t(w);
        }
    }
    int fd_;
    const std::string& name_;
    std::string buf_;
};

mode_t defaultMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::string ReadTextFile(const std::string& name) {
    TQedFileSystem& fs = FileSystem();
    const int fd = fs.Open(name, O_RDONLY);
    if (fd < 0) fail("Cannot open", name, errno);
    struct stat st {};
    if (fs.Fstat(fd, st) == 0 && S_ISDIR(st.st_mode)) {
        fs.Close(fd);
        fail("Cannot open", name, EISDIR);
    }
    std::string bytes;
    if (st.st_size > 0) bytes.reserve(std::size_t(st.st_size));
    std::unique_ptr<char[]> buf(new char[1 << 18]);
    for (;;) {
        const ssize_t r = fs.Read(fd, buf.get(), 1 << 18);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            const int err = errno;
            fs.Close(fd);
            fail("Cannot read", name, err);
        }
        if (r == 0) break;
        bytes.append(buf.get(), std::size_t(r));
    }
    fs.Close(fd);
    if (std::memchr(bytes.data(), '\0', bytes.size()))
        throw EInOutError("\"" + name +
                              "\" holds NUL characters: it is not a text file and cannot be "
                              "edited here.",
                          0);
    return bytes;
}

bool LooksLfOnly(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 512);
    if (head.find('\r') != std::string_view::npos) return false;
    if (head.find('\n') != std::string_view::npos) return true;
    // A first line longer than the sample: its own line end decides, so that a CR LF file
    // is not read as LF-only with a CR left at the end of every line.
    const std::size_t lf = bytes.find('\n');
    return lf == std::string_view::npos || lf == 0 || bytes[lf - 1] != '\r';
}

void ForEachLine(std::string_view bytes, bool lfOnly,
                 const std::function<bool(const char*, std::int32_t)>& fn) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* e;
        const char* next;
        if (lfOnly) {
            e = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            next = e ? e + 1 : end;
            if (!e) e = end;
        } else {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            const char* segEnd = lf ? lf : end;
            const char* cr =
                static_cast<const char*>(std::memchr(p, '\r', std::size_t(segEnd - p)));
            if (cr && !(lf && cr == lf - 1)) { // a lone CR
                e = cr;
                next = cr + 1;
            } else {
                e = cr ? cr : segEnd;
                next = lf ? lf + 1 : end;
            }
        }
        if (!fn(p, std::int32_t(std::min<std::ptrdiff_t>(e - p, INT32_MAX)))) return;
        p = next;
    }
}

std::string BackupNameFor(const std::string& name, const std::string& ext) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? name.substr(0, dot) : name) + "." + ext;
}

void ReplaceFile(const std::string& name, const std::function<void(TQedFileSink&)>& produce,
                 const std::string& backupName) {
    TQedFileSystem& fs = FileSystem();
    // Through a symbolic link, the file it points at is the one replaced.
    std::string target = name;
    if (char* real = ::realpath(name.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    struct stat st {};
    const bool exists = fs.Stat(target, st) == 0;
    const std::string dir = dirOf(target);

    std::string temp = dir + "/." + baseOf(target) + ".XXXXXX";
    const int fd = fs.MakeTemp(temp);
    if (fd < 0) fail("Cannot write", name, errno);
    auto abandon = [&](int err) {
        fs.Close(fd);
        fs.Unlink(temp);
        fail("Cannot write", name, err);
    };
    try {
        FdSink sink(fd, name);
        produce(sink);
        sink.Flush();
    } catch (...) {
        fs.Close(fd);
        fs.Unlink(temp);
        throw;
    }
    if (fs.Fchmod(fd, exists ? (st.st_mode & 07777) : defaultMode()) != 0) abandon(errno);
    if (fs.Fsync(fd) != 0) abandon(errno);
    if (fs.Close(fd) != 0) {
        const int err = errno;
        fs.Unlink(temp);
        fail("Cannot write", name, err);
    }

    bool targetMoved = false;
    if (exists && !backupName.empty() && backupName != target && backupName != name) {
        // The old file gets a second name first, so that at no moment is it missing.
        std::string link = dirOf(backupName) + "/." + baseOf(backupName) + ".XXXXXX";
        const int lfd = fs.MakeTemp(link);
        bool linked = false;
        if (lfd >= 0) {
            fs.Close(lfd);
            fs.Unlink(link);
            linked = fs.Link(target, link) == 0;
        }
        if (linked) {
            if (fs.Rename(link, backupName) != 0) {
                const int err = errno;
                fs.Unlink(link);
                fs.Unlink(temp);
                fail("Cannot make the backup", backupName, err);
            }
        } else {
            // No hard links here: the old file is renamed to the backup name instead.
            if (fs.Rename(target, backupName) != 0) {
                const int err = errno;
                fs.Unlink(temp);
                fail("Cannot make the backup", backupName, err);
            }
            targetMoved = true;
        }
    }
    if (fs.Rename(temp, target) != 0) {
        const int err = errno;
        if (targetMoved) fs.Rename(backupName, target);
        fs.Unlink(temp);
        fail("Cannot write", name, err);
    }
    const int dfd = fs.Open(dir, O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        fs.Fsync(dfd);
        fs.Close(dfd);
    }
}

} // namespace qed
