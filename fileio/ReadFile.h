#pragma once

#include <string>

namespace qed {

// The whole of a regular file. Anything else (a folder, a named pipe, a device) is refused
// without waiting on it; raises EInOutError naming the file and the reason.
std::string ReadWholeFile(const std::string& name);

} // namespace qed
