#pragma once
// Splitting and joining the names of files, as the file writers and readers need them.

#include <cerrno>
#include <cstring>
#include <string>

#include "fileio/InOutError.h"

namespace qed {

// The folder part of a path: "." for a bare name, "/" for a name in the root.
inline std::string DirOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

inline std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

inline std::string JoinPath(const std::string& dir, const std::string& name) {
    return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Raises EInOutError as "<what> "<name>": <the system's message>".
[[noreturn]] inline void FailOnFile(const char* what, const std::string& name, int err) {
    throw EInOutError(std::string(what) + " \"" + name + "\": " + std::strerror(err), err);
}

} // namespace qed
