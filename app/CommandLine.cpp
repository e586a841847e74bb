/*
 * Parses the command line into an action and a list of file arguments, and supplies the help and
 * version texts printed for those actions.
 */
#include "app/CommandLine.h"

#include "app/FileNames.h"
#include "app/Version.h"

namespace app {

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine cl;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Empty arguments, a lone "-" and everything after "--" are taken as file names.
        if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
            cl.files.push_back(arg);
        } else if (arg == "--") {
            // The "--" itself is not kept.
            onlyFiles = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.action = CommandLine::Action::PrintHelp;
            // The first help, version or unknown option ends parsing; files gathered before it
            // stay in cl, but the action says not to run.
            return cl;
        } else if (arg == "--version" || arg == "-v") {
            cl.action = CommandLine::Action::PrintVersion;
            return cl;
        } else {
            cl.action = CommandLine::Action::BadOption;
            cl.badOption = arg;
            return cl;
        }
    }
    return cl;
}

std::string helpText(const std::string& programName) {
    return "Usage: " + programName +
           " [OPTION]... [FILE]...\n"
           "A desktop editor for hand-written HTML. Each FILE is opened in a document window,\n"
           "in the order given.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "  --             treat every later argument as a file name\n";
}

std::string versionText() {
    return std::string(kMainTitle) + "\n";
}

QStringList FileArguments(const CommandLine& cl) {
    QStringList files;
    for (const std::string& f : cl.files)
        files << AbsoluteFileName(FileNameFromBytes(f));
    return files;
}

} // namespace app
