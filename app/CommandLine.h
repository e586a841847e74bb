#pragma once
// The few options a Linux program is expected to answer before it opens a window.

#include <string>
#include <vector>

namespace app {

struct CommandLine {
    enum class Action { Run, PrintHelp, PrintVersion, BadOption };
    Action action = Action::Run;
    std::vector<std::string> files; // in the order given
    std::string badOption;
};

CommandLine parseCommandLine(int argc, const char* const* argv);
std::string helpText(const std::string& programName);
std::string versionText();

} // namespace app
