/*
 * Each default method passes its arguments straight to the POSIX function of the same name.
 * FileSystem() hands every caller one process-wide real instance until SetFileSystem installs a
 * replacement, so a test can swap in a subclass that overrides any call.
 */
#include "fileio/FileSystem.h"

#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace qed {

int TQedFileSystem::Open(const std::string& path, int flags, mode_t mode) {
    // O_CLOEXEC is added to every open so descriptors are not inherited by programs started
    // through exec.
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

ssize_t TQedFileSystem::Read(int fd, void* buf, size_t n) {
    return ::read(fd, buf, n);
}

ssize_t TQedFileSystem::Write(int fd, const void* buf, size_t n) {
    return ::write(fd, buf, n);
}

int TQedFileSystem::Fsync(int fd) {
    return ::fsync(fd);
}

int TQedFileSystem::Syncfs(int fd) {
    return ::syncfs(fd);
}

int TQedFileSystem::Close(int fd) {
    return ::close(fd);
}

int TQedFileSystem::Fstat(int fd, struct stat& st) {
    return ::fstat(fd, &st);
}

int TQedFileSystem::Stat(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st);
}

int TQedFileSystem::Lstat(const std::string& path, struct stat& st) {
    return ::lstat(path.c_str(), &st);
}

ssize_t TQedFileSystem::ReadLink(const std::string& path, std::string& target) {
    char buf[PATH_MAX];
    // readlink writes no terminating NUL, so only the n bytes it reports are copied; on failure
    // target is left as it was.
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n >= 0) target.assign(buf, std::size_t(n));
    return n;
}

int TQedFileSystem::Access(const std::string& path, int mode) {
    // AT_EACCESS makes the check use the effective user and group IDs rather than the real ones
    // that plain access() uses.
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
}

int TQedFileSystem::Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int TQedFileSystem::Fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}

int TQedFileSystem::Ftruncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}

int TQedFileSystem::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

int TQedFileSystem::Link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str());
}

int TQedFileSystem::Unlink(const std::string& path) {
    return ::unlink(path.c_str());
}

namespace {

TQedFileSystem& realFileSystem() {
    // A function-local static is built on first use, and C++ makes that initialization happen once
    // even across threads.
    static TQedFileSystem fs;
    return fs;
}

// Not owned: whoever calls SetFileSystem keeps the object alive while it is installed.
TQedFileSystem* current = nullptr;

} // namespace

TQedFileSystem& FileSystem() {
    // A null pointer, the initial state, falls back to the real file system.
    return current ? *current : realFileSystem();
}

void SetFileSystem(TQedFileSystem* fs) {
    current = fs;
}

} // namespace qed
