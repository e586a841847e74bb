#include "fileio/ReplaceFile.h"

#include "fileio/FileSystem.h"
#include "fileio/InOutError.h"
#include "fileio/PathNames.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

namespace qed {

namespace {

constexpr std::string_view kTempTag = ".quillant-save-";
constexpr std::size_t kRandomLength = 6;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The part of a temporary's name before the tag: the file's own name, so that a user knows
// whose it is; shortened, with a hash of the whole name, where the tag would not fit.
std::string tempStem(const std::string& dir, const std::string& base) {
    long max = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    if (max <= 0 || max > 4096) max = 255;
    const std::size_t room = std::size_t(max) - kTempTag.size() - kRandomLength;
    if (base.size() <= room) return base;
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : base)
        hash = (hash ^ c) * 16777619u;
    char tail[10];
    std::snprintf(tail, sizeof tail, "~%08x", unsigned(hash));
    std::size_t cut = room - 9;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) // keep UTF-8 whole
        --cut;
    return base.substr(0, cut) + tail;
}

std::string randomLetters() {
    unsigned char bytes[kRandomLength];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != ssize_t(sizeof bytes)) {
        static std::mt19937 gen(std::random_device{}() ^ unsigned(::getpid()));
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(gen());
    }
    std::string s;
    for (unsigned char b : bytes)
        s += kLetters[b % (sizeof kLetters - 1)];
    return s;
}

bool isLeftoverName(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + kRandomLength || name.compare(0, prefix.size(), prefix))
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (std::string_view(kLetters).find(name[i]) == std::string_view::npos) return false;
    return true;
}

bool writeAll(TQedFileSystem& fs, int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = fs.Write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = ENOSPC;
            return false;
        }
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

// Copies the whole of from over the start of to; false with errno set on failure.
bool copyAll(TQedFileSystem& fs, int from, int to, off_t& copied) {
    if (::lseek(from, 0, SEEK_SET) < 0 || ::lseek(to, 0, SEEK_SET) < 0) return false;
    copied = 0;
    char buf[1 << 16];
    for (;;) {
        const ssize_t r = fs.Read(from, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) return true;
        if (!writeAll(fs, to, buf, std::size_t(r))) return false;
        copied += r;
    }
}

// A temporary file of ours beside the file being saved, locked while it is in use so that no
// other save takes it for a leftover. Removed on destruction unless it was put elsewhere.
class TempFile {
public:
    // name: the file being saved, for the message when the folder refuses.
    TempFile(TQedFileSystem& fs, const std::string& dir, const std::string& stem, mode_t mode,
             const std::string& name)
        : fs_(fs) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = JoinPath(dir, stem + std::string(kTempTag) + randomLetters());
            fd_ = fs_.Open(path_, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, mode);
            if (fd_ >= 0) {
                ::flock(fd_, LOCK_EX | LOCK_NB);
                return;
            }
            if (errno != EEXIST) break;
        }
        const int err = errno;
        throw EInOutError("Cannot save \"" + name + "\": no file can be made in its folder \"" +
                              dir + "\": " + std::strerror(err),
                          err);
    }
    ~TempFile() {
        if (fd_ >= 0) fs_.Close(fd_);
        if (!gone_) fs_.Unlink(path_);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    // It now has another name, or is to stay where it is.
    void Keep() { gone_ = true; }

private:
    TQedFileSystem& fs_;
    std::string path_;
    int fd_ = -1;
    bool gone_ = false;
};

class FdSink : public TQedFileSink {
public:
    FdSink(TQedFileSystem& fs, int fd, const std::string& name) : fs_(fs), fd_(fd), name_(name) {
        buf_.reserve(kSize);
    }
    void Write(const char* data, std::size_t n) override {
        if (buf_.size() + n > kSize) Flush();
        if (n >= kSize) {
            if (!writeAll(fs_, fd_, data, n)) FailOnFile("Cannot write", name_, errno);
            return;
        }
        buf_.append(data, n);
    }
    void Flush() {
        if (!writeAll(fs_, fd_, buf_.data(), buf_.size())) FailOnFile("Cannot write", name_, errno);
        buf_.clear();
    }

private:
    static constexpr std::size_t kSize = 1 << 18;
    TQedFileSystem& fs_;
    int fd_;
    const std::string& name_;
    std::string buf_;
};

class FdCloser {
public:
    FdCloser(TQedFileSystem& fs, int fd) : fs_(fs), fd_(fd) {}
    ~FdCloser() { fs_.Close(fd_); }

private:
    TQedFileSystem& fs_;
    int fd_;
};

// The file a save writes: name itself or, through symbolic links, the file they lead to,
// which may not exist yet.
std::string resolveLinks(TQedFileSystem& fs, const std::string& name) {
    std::string path = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (fs.Lstat(path, st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string to;
        if (fs.ReadLink(path, to) < 0) FailOnFile("Cannot write", name, errno);
        path = !to.empty() && to[0] == '/' ? to : JoinPath(DirOf(path), to);
    }
    FailOnFile("Cannot write", name, ELOOP);
}

// Gives the new file the old one's owner and group where the system allows, and its
// permissions; the set-user-ID and set-group-ID bits only where their owner stayed. True when
// both owner and group are the old ones.
bool keepOwnerAndMode(TQedFileSystem& fs, int fd, const struct stat& old, const std::string& name) {
    struct stat now {};
    if (fs.Fstat(fd, now) != 0) FailOnFile("Cannot write", name, errno);
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        if (fs.Fchown(fd, old.st_uid, old.st_gid) != 0) fs.Fchown(fd, uid_t(-1), old.st_gid);
        if (fs.Fstat(fd, now) != 0) FailOnFile("Cannot write", name, errno);
    }
    mode_t mode = old.st_mode & 07777;
    if (now.st_uid != old.st_uid) mode &= ~mode_t(S_ISUID | S_ISGID);
    if (now.st_gid != old.st_gid) mode &= ~mode_t(S_ISGID);
    if (fs.Fchmod(fd, mode) != 0) FailOnFile("Cannot write", name, errno);
    return now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

// Writes the finished text over the old file itself, which keeps every name it has and its
// owner. A safe copy of the old text is made first and put back if the writing fails. False
// when the file cannot be opened for writing (then it is replaced instead).
bool writeInPlace(TQedFileSystem& fs, const std::string& target, const std::string& name,
                  const std::string& stem, TempFile& text, const std::string& backupName) {
    const int out = fs.Open(target, O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (out < 0) return false;
    FdCloser closeOut(fs, out);
    const int in = fs.Open(target, O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (in < 0) FailOnFile("Cannot read", name, errno);
    FdCloser closeIn(fs, in);

    TempFile safe(fs, DirOf(target), stem, 0600, name);
    off_t oldSize = 0, newSize = 0;
    if (!copyAll(fs, in, safe.Fd(), oldSize) || fs.Fsync(safe.Fd()) != 0)
        FailOnFile("Cannot write", name, errno);
    if (!copyAll(fs, text.Fd(), out, newSize) || fs.Ftruncate(out, newSize) != 0 ||
        fs.Fsync(out) != 0) {
        const int err = errno;
        if (copyAll(fs, safe.Fd(), out, oldSize) && fs.Ftruncate(out, oldSize) == 0 &&
            fs.Fsync(out) == 0)
            FailOnFile("Cannot write", name, err);
        safe.Keep();
        throw EInOutError("Cannot write \"" + name + "\": " + std::strerror(err) +
                              ". Its previous text is kept in \"" + safe.Path() + "\".",
                          err);
    }
    if (!backupName.empty()) {
        if (fs.Rename(safe.Path(), backupName) != 0)
            FailOnFile("Cannot make the backup", backupName, errno);
        safe.Keep();
    }
    return true;
}

// Gives the old file the backup name. False when the old file had to be moved (no hard links
// here): then the target is missing until the new one takes its place.
bool makeBackup(TQedFileSystem& fs, const std::string& target, const std::string& stem,
                const std::string& backupName) {
    // The old file gets a second name first, so that at no moment is it missing.
    const std::string dir = DirOf(backupName);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string link = JoinPath(dir, stem + std::string(kTempTag) + randomLetters());
        if (fs.Link(target, link) == 0) {
            if (fs.Rename(link, backupName) != 0) {
                const int err = errno;
                fs.Unlink(link);
                FailOnFile("Cannot make the backup", backupName, err);
            }
            return true;
        }
        if (errno != EEXIST) break;
    }
    if (fs.Rename(target, backupName) != 0) FailOnFile("Cannot make the backup", backupName, errno);
    return false;
}

// Removes the temporaries an interrupted save of the same file left: ours by name, held by
// no running save, and sharing their data with no other name.
void removeLeftovers(TQedFileSystem& fs, const std::string& dir, const std::string& stem) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::string prefix = stem + std::string(kTempTag);
    while (const dirent* e = ::readdir(d)) {
        if (!isLeftoverName(e->d_name, prefix)) continue;
        const std::string path = JoinPath(dir, e->d_name);
        const int fd = fs.Open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st {};
        if (fs.Fstat(fd, st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            fs.Unlink(path);
        fs.Close(fd);
    }
    ::closedir(d);
}

} // namespace

void ReplaceFile(const std::string& name, const std::function<void(TQedFileSink&)>& produce,
                 const std::string& backupName) {
    TQedFileSystem& fs = FileSystem();
    const std::string target = resolveLinks(fs, name);
    const std::string dir = DirOf(target);
    struct stat old {};
    const bool exists = fs.Stat(target, old) == 0;
    if (!exists && errno != ENOENT) FailOnFile("Cannot write", name, errno);
    if (exists && !S_ISREG(old.st_mode))
        throw EInOutError("Cannot write \"" + name + "\": it is not a regular file.",
                          S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    const bool backup = exists && !backupName.empty() && backupName != target && backupName != name;
    const std::string stem = tempStem(dir, BaseOf(target));
    {
        // A new file is made with the permissions the user's umask gives; the text of an old
        // one stays private until it gets that file's own permissions.
        TempFile text(fs, dir, stem, exists ? 0600 : 0666, name);
        {
            FdSink sink(fs, text.Fd(), name);
            produce(sink);
            sink.Flush();
        }
        const bool ownerKept = !exists || keepOwnerAndMode(fs, text.Fd(), old, name);
        if (fs.Fsync(text.Fd()) != 0) FailOnFile("Cannot write", name, errno);

        const bool inPlace =
            exists && (old.st_nlink > 1 || !ownerKept) &&
            writeInPlace(fs, target, name, stem, text, backup ? backupName : std::string());
        if (!inPlace) {
            const bool targetStays = !backup || makeBackup(fs, target, stem, backupName);
            if (fs.Rename(text.Path(), target) != 0) {
                const int err = errno;
                if (!targetStays) fs.Rename(backupName, target);
                FailOnFile("Cannot write", name, err);
            }
            text.Keep();
            const int dfd = fs.Open(dir, O_RDONLY | O_DIRECTORY);
            if (dfd >= 0) {
                fs.Fsync(dfd);
                fs.Close(dfd);
            }
        }
    }
    removeLeftovers(fs, dir, stem);
}

bool FileIsReadOnly(const std::string& name) {
    TQedFileSystem& fs = FileSystem();
    struct stat st {};
    if (fs.Stat(name, st) != 0) return false;
    return (st.st_mode & 0222) == 0 || fs.Access(name, W_OK) != 0;
}

} // namespace qed
