#include "fileio/ReplaceFile.h"

#include "fileio/FileSystem.h"
#include "fileio/InOutError.h"
#include "fileio/PathNames.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <thread>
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

// The temporaries that interrupted saves left, by folder and by the stem of their file's name.
// A folder is read once a session, when a file in it is first saved; after that only the
// leftovers this program makes itself (a temporary it could not remove, a copy it kept) join.
class Leftovers {
public:
    static Leftovers& Instance() {
        static Leftovers l;
        return l;
    }
    void Note(const std::string& dir, const std::string& stem, const std::string& name) {
        const std::lock_guard lock(mutex_);
        folders_[dir].emplace(stem, name);
    }
    // Those of stem in dir, the folder read first if this is the first time.
    std::vector<std::string> Of(const std::string& dir, const std::string& stem) {
        const std::lock_guard lock(mutex_);
        auto [it, fresh] = folders_.try_emplace(dir);
        if (fresh) scan(dir, it->second);
        std::vector<std::string> names;
        for (auto [a, b] = it->second.equal_range(stem); a != b; ++a)
            names.push_back(a->second);
        return names;
    }
    void Forget(const std::string& dir, const std::string& stem, const std::string& name) {
        const std::lock_guard lock(mutex_);
        auto& found = folders_[dir];
        for (auto [a, b] = found.equal_range(stem); a != b; ++a)
            if (a->second == name) {
                found.erase(a);
                return;
            }
    }

private:
    using Found = std::multimap<std::string, std::string>; // stem -> name
    static void scan(const std::string& dir, Found& found) {
        DIR* d = ::opendir(dir.c_str());
        if (!d) return;
        while (const dirent* e = ::readdir(d)) {
            const std::string_view name = e->d_name;
            if (name.size() <= kTempTag.size() + kRandomLength) continue;
            const std::size_t stemLength = name.size() - kTempTag.size() - kRandomLength;
            const std::string stem(name.substr(0, stemLength));
            if (isLeftoverName(std::string(name), stem + std::string(kTempTag)))
                found.emplace(stem, std::string(name));
        }
        ::closedir(d);
    }
    std::mutex mutex_;
    std::map<std::string, Found> folders_;
};

// The old file a rename replaces is freed when its last name and descriptor go, which on some
// disks takes milliseconds a file (its blocks are discarded). A descriptor held across the
// rename moves that work to a thread of its own, which closes them.
class OldFileCloser {
public:
    static OldFileCloser& Instance() {
        static OldFileCloser* c = new OldFileCloser; // never destroyed: its thread outlives main
        return *c;
    }
    // A descriptor of target, or -1 when too many wait already (they must leave room for the
    // files the program opens); Close takes it after the rename, whatever happened.
    static int Hold(const std::string& target) {
        OldFileCloser& c = Instance();
        {
            const std::lock_guard lock(c.mutex_);
            if (c.open_ >= c.room_) return -1;
        }
        return ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }
    void Close(int fd) {
        if (fd < 0) return;
        {
            const std::lock_guard lock(mutex_);
            ++open_;
            fds_.push_back(fd);
            if (!started_) {
                started_ = true;
                std::thread([this] { run(); }).detach();
            }
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !fds_.empty(); });
            std::vector<int> fds;
            fds.swap(fds_);
            lock.unlock();
            for (const int fd : fds)
                ::close(fd);
            lock.lock();
            open_ -= fds.size();
        }
    }
    OldFileCloser() {
        rlimit r{};
        if (::getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
            room_ = std::size_t(r.rlim_cur) / 2;
    }
    std::mutex mutex_;
    std::size_t open_ = 0, room_ = 512;
    std::condition_variable wake_;
    std::vector<int> fds_;
    bool started_ = false;
};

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
        : fs_(fs), dir_(dir), stem_(stem) {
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
        if (!gone_ && fs_.Unlink(path_) != 0) NoteLeftover();
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    // It now has another name, or is to stay where it is.
    void Keep() { gone_ = true; }
    // It stays behind: the next save of the same file removes it.
    void NoteLeftover() {
        Leftovers::Instance().Note(dir_, stem_, path_.substr(path_.rfind('/') + 1));
    }

private:
    TQedFileSystem& fs_;
    std::string dir_, stem_;
    std::string path_;
    int fd_ = -1;
    bool gone_ = false;
};

class FdSink : public TQedFileSink {
public:
    FdSink(TQedFileSystem& fs, int fd, const std::string& name)
        : fs_(fs), fd_(fd), name_(name) {
        use(kFirstSize);
    }
    void Flush() {
        if (!writeAll(fs_, fd_, buf_.get(), std::size_t(at_ - buf_.get())))
            FailOnFile("Cannot write", name_, errno);
        at_ = buf_.get();
    }

protected:
    void Spill(const char* data, std::size_t n) override {
        Flush();
        // Most pages fit the first buffer; a larger text is written in larger pieces.
        if (size_ < kSize) use(kSize);
        if (n < kSize) {
            std::memcpy(at_, data, n);
            at_ += n;
        } else if (!writeAll(fs_, fd_, data, n)) {
            FailOnFile("Cannot write", name_, errno);
        }
    }

private:
    static constexpr std::size_t kFirstSize = 1 << 16, kSize = 1 << 20;
    void use(std::size_t size) {
        buf_.reset(new char[size]);
        size_ = size;
        at_ = buf_.get();
        end_ = at_ + size;
    }
    TQedFileSystem& fs_;
    int fd_;
    const std::string& name_;
    std::unique_ptr<char[]> buf_;
    std::size_t size_ = 0;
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
        safe.NoteLeftover();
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
    for (const std::string& name : Leftovers::Instance().Of(dir, stem)) {
        const std::string path = JoinPath(dir, name);
        const int fd = fs.Open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            if (errno == ENOENT) Leftovers::Instance().Forget(dir, stem, name);
            continue;
        }
        struct stat st {};
        if (fs.Fstat(fd, st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && fs.Unlink(path) == 0)
            Leftovers::Instance().Forget(dir, stem, name);
        fs.Close(fd);
    }
}

// The file a save replaces, as found before the new text is written.
struct Target {
    std::string target; // name, or the file its symbolic links lead to
    std::string dir, stem;
    struct stat old {};
    bool exists = false;
};

Target targetOf(TQedFileSystem& fs, const std::string& name) {
    Target t;
    t.target = resolveLinks(fs, name);
    t.dir = DirOf(t.target);
    t.exists = fs.Stat(t.target, t.old) == 0;
    if (!t.exists && errno != ENOENT) FailOnFile("Cannot write", name, errno);
    if (t.exists && !S_ISREG(t.old.st_mode))
        throw EInOutError("Cannot write \"" + name + "\": it is not a regular file.",
                          S_ISDIR(t.old.st_mode) ? EISDIR : EINVAL);
    t.stem = tempStem(t.dir, BaseOf(t.target));
    return t;
}

// A temporary holding what produce writes, with the old file's owner and permissions where it
// can take them (ownerKept says whether it took the owner).
std::unique_ptr<TempFile> writeTemporary(TQedFileSystem& fs, const Target& t,
                                         const std::string& name,
                                         const std::function<void(TQedFileSink&)>& produce,
                                         bool& ownerKept) {
    // A new file is made with the permissions the user's umask gives; the text of an old one
    // stays private until it gets that file's own permissions.
    auto text = std::make_unique<TempFile>(fs, t.dir, t.stem, t.exists ? 0600 : 0666, name);
    {
        FdSink sink(fs, text->Fd(), name);
        produce(sink);
        sink.Flush();
    }
    ownerKept = !t.exists || keepOwnerAndMode(fs, text->Fd(), t.old, name);
    return text;
}

void syncFolder(TQedFileSystem& fs, const std::string& dir) {
    const int dfd = fs.Open(dir, O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        fs.Fsync(dfd);
        fs.Close(dfd);
    }
}

// Flushes the written temporary to disk and puts its text in the target's place.
void putInPlace(TQedFileSystem& fs, const Target& t, const std::string& name, TempFile& text,
                bool ownerKept, const std::string& backupName) {
    const bool backup =
        t.exists && !backupName.empty() && backupName != t.target && backupName != name;
    if (fs.Fsync(text.Fd()) != 0) FailOnFile("Cannot write", name, errno);
    const bool inPlace =
        t.exists && (t.old.st_nlink > 1 || !ownerKept) &&
        writeInPlace(fs, t.target, name, t.stem, text, backup ? backupName : std::string());
    if (inPlace) return;
    const bool targetStays = !backup || makeBackup(fs, t.target, t.stem, backupName);
    const int old = t.exists && !backup ? OldFileCloser::Hold(t.target) : -1;
    const bool renamed = fs.Rename(text.Path(), t.target) == 0;
    const int err = errno;
    OldFileCloser::Instance().Close(old);
    if (!renamed) {
        if (!targetStays) fs.Rename(backupName, t.target);
        FailOnFile("Cannot write", name, err);
    }
    text.Keep();
    syncFolder(fs, t.dir);
}

} // namespace

void ReplaceFile(const std::string& name, const std::function<void(TQedFileSink&)>& produce,
                 const std::string& backupName) {
    TQedFileSystem& fs = FileSystem();
    const Target t = targetOf(fs, name);
    {
        bool ownerKept = true;
        const auto text = writeTemporary(fs, t, name, produce, ownerKept);
        putInPlace(fs, t, name, *text, ownerKept, backupName);
    }
    removeLeftovers(fs, t.dir, t.stem);
}

struct TQedReplaceBatch::Entry {
    std::string name;
    Target t;
    std::unique_ptr<TempFile> text;
    dev_t device = 0;
};

TQedReplaceBatch::TQedReplaceBatch() = default;
TQedReplaceBatch::~TQedReplaceBatch() = default;

std::size_t TQedReplaceBatch::Pending() const {
    return entries_.size();
}

void TQedReplaceBatch::Add(const std::string& name,
                           const std::function<void(TQedFileSink&)>& produce) {
    TQedFileSystem& fs = FileSystem();
    auto e = std::make_unique<Entry>();
    e->name = name;
    e->t = targetOf(fs, name);
    if (e->t.exists && e->t.old.st_nlink > 1) {
        // Written over in place, which cannot wait for the others.
        ReplaceFile(name, produce);
        return;
    }
    bool ownerKept = true;
    e->text = writeTemporary(fs, e->t, name, produce, ownerKept);
    if (!ownerKept) {
        putInPlace(fs, e->t, name, *e->text, ownerKept, {});
        e->text.reset();
        removeLeftovers(fs, e->t.dir, e->t.stem);
        return;
    }
    struct stat st {};
    if (fs.Fstat(e->text->Fd(), st) != 0) FailOnFile("Cannot write", name, errno);
    e->device = st.st_dev;
    pendingBytes_ += std::size_t(st.st_size);
    entries_.push_back(std::move(e));
}

std::size_t TQedReplaceBatch::Commit() {
    TQedFileSystem& fs = FileSystem();
    std::vector<std::unique_ptr<Entry>> entries = std::move(entries_);
    entries_.clear();
    pendingBytes_ = 0;
    committed_ = 0;
    // One flush for each file system the temporaries are on; where it fails, each temporary
    // is flushed alone so that the failure names its file.
    std::set<dev_t> failed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool first = true;
        for (std::size_t j = 0; j < i && first; ++j)
            first = entries[j]->device != entries[i]->device;
        if (first && fs.Syncfs(entries[i]->text->Fd()) != 0) failed.insert(entries[i]->device);
    }
    std::size_t stop = entries.size();
    int err = 0;
    for (std::size_t i = 0; i < entries.size() && stop == entries.size(); ++i) {
        Entry& e = *entries[i];
        if (failed.count(e.device) && fs.Fsync(e.text->Fd()) != 0) {
            stop = i, err = errno;
        } else {
            const int old = e.t.exists ? OldFileCloser::Hold(e.t.target) : -1;
            const bool renamed = fs.Rename(e.text->Path(), e.t.target) == 0;
            err = errno;
            OldFileCloser::Instance().Close(old);
            if (!renamed) {
                stop = i;
                break;
            }
            e.text->Keep();
            ++committed_;
        }
    }
    std::set<std::string> folders;
    for (std::size_t i = 0; i < committed_; ++i)
        if (folders.insert(entries[i]->t.dir).second) syncFolder(fs, entries[i]->t.dir);
    for (std::size_t i = 0; i < committed_; ++i)
        removeLeftovers(fs, entries[i]->t.dir, entries[i]->t.stem);
    if (stop < entries.size()) {
        const std::string name = entries[stop]->name;
        entries.clear(); // the temporaries not put in place go
        FailOnFile("Cannot write", name, err);
    }
    return committed_;
}

bool FileIsReadOnly(const std::string& name) {
    TQedFileSystem& fs = FileSystem();
    struct stat st {};
    if (fs.Stat(name, st) != 0) return false;
    return (st.st_mode & 0222) == 0 || fs.Access(name, W_OK) != 0;
}

} // namespace qed
