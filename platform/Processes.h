#pragma once
// Starting other programs. A program is started straight from its words, never through a
// shell: nothing in a file name is expanded or split. The program does not wait for it.

#include <string>
#include <vector>

namespace platform {

class Processes {
public:
    virtual ~Processes() = default;
    // Starts argv[0] (looked up on PATH when it has no "/") with the other words as its
    // arguments, in workDir when that is not empty. 0 when it runs, else the errno of what
    // failed (changing folder, or the exec itself).
    virtual int start(const std::vector<std::string>& argv, const std::string& workDir) = 0;
};

Processes& processes();
// Installs p (not owned) and returns what was installed before; nullptr restores the real one.
Processes* setProcesses(Processes* p);

// The real start: fork and exec, detached (the child is nobody's zombie, has its own session,
// reads /dev/null and inherits no descriptor but the standard output and error), the errno
// of a failed chdir or exec carried back over a close-on-exec pipe.
int StartDetached(const std::vector<std::string>& argv, const std::string& workDir);

} // namespace platform
