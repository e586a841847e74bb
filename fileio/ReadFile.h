#pragma once

#include <string>
#include <sys/stat.h>

namespace qed {

// The whole of a regular file. Anything else (a folder, a named pipe, a device) is refused
// without waiting on it; raises EInOutError naming the file and the reason.
std::string ReadWholeFile(const std::string& name);
// At most maxBytes from the start of a regular file, refused as ReadWholeFile refuses; whole
// (when given) tells whether that was the whole file.
std::string ReadFileHead(const std::string& name, std::size_t maxBytes, bool* whole = nullptr);
// A regular file opened for reading, refused as ReadWholeFile refuses; st receives its facts.
int OpenRegularFile(const std::string& name, struct stat& st);

} // namespace qed
