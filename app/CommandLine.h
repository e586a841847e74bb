#pragma once
// The few options a Linux program is expected to answer before it opens a window.

#include <QStringList>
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
// The files to open, made absolute against the current folder (the one the program was
// started in) with their bytes kept, whatever they are.
QStringList FileArguments(const CommandLine& cl);

} // namespace app
