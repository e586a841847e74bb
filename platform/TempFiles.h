#pragma once
// Unique temporary files.

#include <optional>
#include <string>

namespace platform {

// The temporary folder: $TMPDIR, else /tmp.
std::string TempFolder();
// Makes a new, empty file "<prefix>XXXXXX" in the temporary folder and returns its name;
// nullopt, with errno set, when none can be made.
std::optional<std::string> MakeTempFile(const std::string& prefix);

} // namespace platform
