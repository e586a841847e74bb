/*
 * Finds the temporary folder, TMPDIR or else /tmp, and creates a uniquely named empty file in it.
 */
#include "platform/TempFiles.h"

#include <cstdlib>
#include <unistd.h>

namespace platform {

std::string TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? std::string(dir) : std::string("/tmp");
}

std::optional<std::string> MakeTempFile(const std::string& prefix) {
    std::string name = TempFolder();
    if (name.back() != '/') name += '/';
    name += prefix + "XXXXXX";
    // mkstemp rewrites the six X's in place; the file stays on disk, and only its name is
    // returned.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return name;
}

} // namespace platform
