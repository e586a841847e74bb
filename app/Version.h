/*
 * Program name and version strings, plus the main window title.
 */
#pragma once

namespace app {
inline constexpr const char* kProgramName = "Quillant32";
inline constexpr const char* kVersionText = "2.0c";
inline constexpr const char* kMainTitle = "Quillant32 Version 2.0c";
} // namespace app
