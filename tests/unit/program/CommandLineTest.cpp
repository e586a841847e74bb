#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Action = app::CommandLine::Action;

TEST(CommandLine, ReadsFilesInOrderAndTheInformationalOptions) {
    struct Case {
        std::vector<const char*> args;
        Action action;
        std::vector<std::string> files;
    } cases[] = {
        {{"q"}, Action::Run, {}},
        {{"q", "a.htm", "b.htm"}, Action::Run, {"a.htm", "b.htm"}},
        {{"q", "--help"}, Action::PrintHelp, {}},
        {{"q", "a.htm", "-h"}, Action::PrintHelp, {"a.htm"}},
        {{"q", "--version"}, Action::PrintVersion, {}},
        {{"q", "--", "--help", "-x"}, Action::Run, {"--help", "-x"}},
        {{"q", "-"}, Action::Run, {"-"}},
        {{"q", "--frobnicate"}, Action::BadOption, {}},
    };
    for (const auto& c : cases) {
        const auto cl = app::parseCommandLine(int(c.args.size()), c.args.data());
        EXPECT_EQ(cl.action, c.action) << c.args.back();
        EXPECT_EQ(cl.files, c.files) << c.args.back();
    }
}

TEST(CommandLine, VersionNamesTheProgramAndHelpListsTheOptions) {
    EXPECT_EQ(app::versionText(), "Quillant32 Version 2.0c\n");
    const std::string help = app::helpText("quillant32");
    EXPECT_NE(help.find("Usage: quillant32"), std::string::npos);
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("--help"), std::string::npos);
}

} // namespace
