/*
 * Checks how the command line becomes an action and a list of files, how file arguments become
 * absolute paths whose raw bytes survive even when they are not UTF-8, and the exact version and
 * help texts.
 */
#include "app/CommandLine.h"
#include "app/FileNames.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using Action = app::CommandLine::Action;

// An option after a file still sets the action and keeps the file; "--" turns everything after it
// into files, a lone "-" is a file, and an unknown option gives BadOption with no files.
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

TEST(CommandLine, FilesAreMadeAbsoluteWithTheirBytesKept) {
    // A name in Latin-1 (byte 0xE9) is no UTF-8: it must still name its file.
    const std::vector<const char*> args = {"q", "caf\xE9.htm", "/srv/site/../www/a b.htm",
                                           "sub/caf\xC3\xA9.htm"};
    const auto cl = app::parseCommandLine(int(args.size()), args.data());
    // "/srv/site/../www" is resolved to "/srv/www", a relative name is joined to the current
    // folder, and the blank in "a b.htm" stays.
    const QStringList files = app::FileArguments(cl);
    ASSERT_EQ(files.size(), 3);
    const std::string here = QDir::currentPath().toStdString();
    EXPECT_EQ(FileNameToBytes(files[0]), here + "/caf\xE9.htm");
    EXPECT_EQ(FileNameToBytes(files[1]), "/srv/www/a b.htm");
    EXPECT_EQ(FileNameToBytes(files[2]), here + "/sub/caf\xC3\xA9.htm");
    // Valid UTF-8 bytes also decode to é as a single character in the QString.
    EXPECT_EQ(files[2], QDir::currentPath() + QString::fromUtf8("/sub/caf\u00e9.htm"));
}

TEST(CommandLine, VersionNamesTheProgramAndHelpListsTheOptions) {
    EXPECT_EQ(app::versionText(), "Quillant32 Version 2.0c\n");
    const std::string help = app::helpText("quillant32");
    EXPECT_NE(help.find("Usage: quillant32"), std::string::npos);
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("--help"), std::string::npos);
}

} // namespace
