#pragma once
// The file calls the program makes, behind one interface so that a test can make any of them
// fail the way a full disk or a missing permission would. Each returns what the POSIX call of
// the same name returns and leaves errno set on failure.

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace qed {

class TQedFileSystem {
public:
    virtual ~TQedFileSystem() = default;
    virtual int Open(const std::string& path, int flags, mode_t mode = 0);
    virtual ssize_t Read(int fd, void* buf, size_t n);
    virtual ssize_t Write(int fd, const void* buf, size_t n);
    virtual int Fsync(int fd);
    virtual int Syncfs(int fd); // flushes the whole file system fd is on
    virtual int Close(int fd);
    virtual int Fstat(int fd, struct stat& st);
    virtual int Stat(const std::string& path, struct stat& st);
    virtual int Lstat(const std::string& path, struct stat& st);
    virtual ssize_t ReadLink(const std::string& path, std::string& target);
    virtual int Access(const std::string& path, int mode); // for the effective user
    virtual int Fchmod(int fd, mode_t mode);
    virtual int Fchown(int fd, uid_t owner, gid_t group);
    virtual int Ftruncate(int fd, off_t length);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Link(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);
};

// The file system in use: the real one unless a test has put another in its place.
TQedFileSystem& FileSystem();
// Puts another in its place (tests); null puts the real one back.
void SetFileSystem(TQedFileSystem* fs);

} // namespace qed
