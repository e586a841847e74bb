#include "platform/Processes.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

void reportAndExit(int fd, int error) {
    // The parent reads the errno; a short write cannot happen for 4 bytes on a pipe.
    [[maybe_unused]] const ssize_t n = ::write(fd, &error, sizeof error);
    _exit(127);
}

// Every descriptor above the standard ones closes on exec, whoever opened it.
void closeOthersOnExec() {
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3U, ~0U, 4U /* CLOSE_RANGE_CLOEXEC */) == 0) return;
#endif
    const long max = ::sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < (max > 0 && max < 65536 ? max : 65536); ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

} // namespace

int StartDetached(const std::vector<std::string>& argv, const std::string& workDir) {
    if (argv.empty() || argv.front().empty()) return ENOENT;
    // Everything the child needs is made before fork: after it, only async-signal-safe calls.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The places to try, found before fork. execv, unlike execvp, never hands a file that is
    // not a program to the shell.
    std::vector<std::string> places;
    if (argv.front().find('/') != std::string::npos) {
        places.push_back(argv.front());
    } else {
        const char* path = std::getenv("PATH");
        std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
        for (std::size_t from = 0; from <= dirs.size();) {
            std::size_t to = dirs.find(':', from);
            if (to == std::string::npos) to = dirs.size();
            const std::string dir = to > from ? dirs.substr(from, to - from) : ".";
            places.push_back(dir + "/" + argv.front());
            from = to + 1;
        }
    }
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return errno;
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);

    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        if (devNull >= 0) ::close(devNull);
        return error;
    }
    if (child == 0) {
        // The middle process exits at once, so the program is adopted by init and never
        // becomes our zombie.
        const pid_t grandChild = ::fork();
        if (grandChild < 0) reportAndExit(pipeFds[1], errno);
        if (grandChild > 0) _exit(0);
        ::setsid();
        if (devNull >= 0) ::dup2(devNull, 0);
        closeOthersOnExec();
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP})
            ::signal(sig, SIG_DFL);
        if (!workDir.empty() && ::chdir(workDir.c_str()) != 0) reportAndExit(pipeFds[1], errno);
        // As the shell does: a place that refuses access is reported unless a later one runs.
        int error = ENOENT;
        for (const std::string& place : places) {
            ::execv(place.c_str(), args.data());
            if (errno != ENOENT && errno != ENOTDIR) error = errno;
        }
        reportAndExit(pipeFds[1], error);
    }
    ::close(pipeFds[1]);
    if (devNull >= 0) ::close(devNull);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = ::read(pipeFds[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(pipeFds[0]);
    // Nothing to read: the exec closed the pipe, so the program runs.
    return got == ssize_t(sizeof error) ? error : 0;
}

} // namespace platform
