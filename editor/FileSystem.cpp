/*
 * Wraps POSIX file calls one to one, adding O_CLOEXEC to every open and temporary file so
 * descriptors are not inherited by started programs. FileSystem() hands out the object installed
 * by SetFileSystem, or else one process-wide instance that makes the real calls, so callers reach
 * files only through that accessor.
 */
#include "editor/FileSystem.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace qed {

int TQedFileSystem::Open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

// mkostemp rewrites the template's trailing placeholder in place, so after the call pathTemplate
// holds the name actually created.
int TQedFileSystem::MakeTemp(std::string& pathTemplate) {
    return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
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

int TQedFileSystem::Close(int fd) {
    return ::close(fd);
}

int TQedFileSystem::Fstat(int fd, struct stat& st) {
    return ::fstat(fd, &st);
}

int TQedFileSystem::Stat(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st);
}

int TQedFileSystem::Fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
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
    static TQedFileSystem fs;
    return fs;
}

// Not owned: the installed object must outlive its use, and passing nullptr to SetFileSystem
// returns to the real file system.
TQedFileSystem* current = nullptr;

} // namespace

TQedFileSystem& FileSystem() {
    return current ? *current : realFileSystem();
}

void SetFileSystem(TQedFileSystem* fs) {
    current = fs;
}

} // namespace qed
