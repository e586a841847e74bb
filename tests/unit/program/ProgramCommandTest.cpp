// Command lines into words, the desktop's default program, and real programs started with
// them: no shell anywhere, a file name is one argument whatever it holds.

#include "app/ProgramCommand.h"
#include "platform/DesktopDefaults.h"
#include "platform/Processes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Creates any missing parent folders first; the ASSERT ends only this helper.
void spit(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Polls up to 500 times at 10 ms, about five seconds, until "END" is written last. This keeps a
// half-written file from being taken, and a timeout returns text no expectation matches.
QByteArray waitFor(const QString& path) {
    for (int i = 0; i < 500; ++i) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray all = f.readAll();
            if (all.endsWith("END\n")) return all;
        }
        QThread::msleep(10);
    }
    return "(never written)";
}

} // namespace

// Blanks and tabs split words, while double quotes group and vanish even mid-word ("ab cd"). Shell
// syntax stays literal words, "\"\"" is one empty word, and empty text gives no words.
TEST(CommandWords, QuotesGroupAndNothingIsExpanded) {
    const struct {
        const char* text;
        QStringList words;
    } cases[] = {
        {"viewer", {"viewer"}},
        {"  a   b\tc ", {"a", "b", "c"}},
        {"\"/opt/My Browser/run\" -x", {"/opt/My Browser/run", "-x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"echo $(rm -rf x) ; `y` *", {"echo", "$(rm", "-rf", "x)", ";", "`y`", "*"}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandWords(QString::fromUtf8(c.text)), c.words) << c.text;
}

// The path replaces the first "%1" inside its own word, and a second "%1" stays as text. Without
// "%1" the path is appended as the last word, and a blank command gives no words at all.
TEST(ClassCommandLine, PathIsOneWordInPlaceOfTheFirstPercentOne) {
    const QString path = "/s/my page;$(x)\"q\".htm";
    const struct {
        const char* command;
        QStringList words;
    } cases[] = {
        {"iexplore.exe -nohome", {"iexplore.exe", "-nohome", path}},
        {"firefox %1", {"firefox", path}},
        {"\"/opt/a b/ff\" --url=%1 %1", {"/opt/a b/ff", "--url=" + path, "%1"}},
        // Any other "%" is plain text: no format function reads it.
        {"viewer 100% %s %d", {"viewer", "100%", "%s", "%d", path}},
        // No program at all: the file must not become one.
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassCommandLine(QString::fromUtf8(c.command), path), c.words) << c.command;
}

// When the whole text names an existing file, it stays one word despite its blanks; otherwise it
// is split into words.
TEST(ProgramWords, AnExistingFileIsOneProgramWhateverItsBlanks) {
    QTemporaryDir dir;
    const QString tool = dir.filePath("My Tools/x y");
    spit(tool, "#!/bin/sh\n");
    EXPECT_EQ(ProgramWords(tool), QStringList{tool});
    EXPECT_EQ(ProgramWords(dir.filePath("My Tools/none -v")),
              QStringList({dir.filePath("My"), "Tools/none", "-v"}));
}

TEST(StartDetached, ARealChildGetsEveryNameAsOneArgumentInItsFolder) {
    QTemporaryDir dir;
    const QString out = dir.filePath("argv.txt");
    const QString recorder = dir.filePath("record me");
    // Writes each argument on its own line between [ ], then its folder, then whether it
    // holds descriptor 57 open.
    spit(recorder, "#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" "
                   ">>\"$out\"; done\npwd >>\"$out\"\nif [ -e /proc/$$/fd/57 ]; then echo leaked; "
                   "else echo closed; fi >>\"$out\"\necho END >>\"$out\"\n");
    QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString work = dir.filePath("work dir");
    QDir().mkpath(work);
    // Blanks, shell syntax, quotes and a newline must all reach the child as one unchanged
    // argument.
    const std::string strange = "/s/a b;c $(touch x) `y` \"q\" 'r'\nline2 *.htm";
    // A descriptor the program holds without close-on-exec must not reach the child.
    const int devNull = ::open("/dev/null", O_RDONLY);
    // Descriptor 57 is made by dup2, which leaves close-on-exec off, so only the launcher can keep
    // it from the child.
    ASSERT_EQ(::dup2(devNull, 57), 57);
    ::close(devNull);
    // The output file goes first, followed by the strange name, an empty word and "%1", each
    // expected as one argument. The child runs in a folder whose name has a blank.
    const int rc = platform::StartDetached(
        {recorder.toStdString(), out.toStdString(), strange, "", "%1"}, work.toStdString());
    ::close(57);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(waitFor(out), "[" + QByteArray::fromStdString(strange) + "]\n[]\n[%1]\n" +
                                work.toUtf8() + "\nclosed\nEND\n");
    // No "x" in the work folder shows that "$(touch x)" never ran.
    EXPECT_FALSE(QFile::exists(work + "/x")); // nothing was expanded
}

TEST(StartDetached, FailuresComeBackAsErrno) {
    // Failures come back as errno values: ENOENT for a missing path, a name not on PATH, a missing
    // working folder or an empty argument list.
    EXPECT_EQ(platform::StartDetached({"/nonexistent/quillant-no-such-program"}, ""), ENOENT);
    EXPECT_EQ(platform::StartDetached({"quillant-no-such-program-on-path"}, ""), ENOENT);
    EXPECT_EQ(platform::StartDetached({"/bin/true"}, "/nonexistent/folder"), ENOENT);
    // A file without execute permission is not run, not even by a shell.
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain");
    spit(plain, "touch ran\n");
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(platform::StartDetached({plain.toStdString()}, dir.path().toStdString()), EACCES);
    // One with it but no "#!" is no program either: nothing hands it to a shell.
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(platform::StartDetached({plain.toStdString()}, dir.path().toStdString()), ENOEXEC);
    // Gives any shell that wrongly ran the file time to create "ran" before the check.
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(dir.filePath("ran")));
    EXPECT_EQ(platform::StartDetached({}, ""), ENOENT);
    // A bare name found on PATH starts and returns 0.
    EXPECT_EQ(platform::StartDetached({"true"}, ""), 0);
}

// Every XDG variable points into the temporary folder so only the files written here are read.
// XDG_CURRENT_DESKTOP is unset, so no desktop-specific list counts until the test sets it.
class DesktopDefaults : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", dir.filePath("etc").toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
        qputenv("XDG_DATA_DIRS", dir.filePath("share").toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        // The expected command shows %U turned into "%1", %i and %c dropped, and the Exec under
        // the Desktop Action section ignored.
        spit(dir.filePath("share/applications/browser.desktop"),
             "[Desktop Entry]\nName=B\nExec=\"/opt/my browser/b\" --new %U %i %c\n"
             "[Desktop Action x]\nExec=wrong\n");
        // The expected command shows "%%" becoming "%", %f becoming "%1" and %k dropped.
        spit(dir.filePath("data/applications/viewer.desktop"),
             "[Desktop Entry]\nExec=viewer --title=100%% --file=%f %k\n");
        // A file in the kde subfolder is referred to as "kde-other.desktop".
        spit(dir.filePath("share/applications/kde/other.desktop"), "[Desktop Entry]\nExec=other\n");
    }
};

TEST_F(DesktopDefaults, FirstListNamingAnInstalledProgramWins) {
    EXPECT_EQ(platform::DefaultProgramCommand("text/html"), QString());
    // With only the cache, gone.desktop is not installed, so browser.desktop is used.
    spit(dir.filePath("share/applications/mimeinfo.cache"),
         "[MIME Cache]\ntext/plain=viewer.desktop;\ntext/html=gone.desktop;browser.desktop;\n");
    EXPECT_EQ(platform::DefaultProgramCommand("text/html"), "\"/opt/my browser/b\" --new %1");
    // A default in etc/mimeapps.list wins over the cache, and viewer under Added Associations is
    // not chosen over it.
    spit(dir.filePath("etc/mimeapps.list"),
         "[Added Associations]\ntext/html=viewer.desktop\n[Default Applications]\n"
         "text/html=kde-other.desktop\n");
    EXPECT_EQ(platform::DefaultProgramCommand("text/html"), "other");
    // The user's config list wins over etc, and the missing first entry is skipped.
    spit(dir.filePath("config/mimeapps.list"),
         "[Default Applications]\ntext/html=missing.desktop;viewer.desktop\n");
    EXPECT_EQ(platform::DefaultProgramCommand("text/html"), "viewer --title=100% --file=%1");
    // With GNOME among the current desktops, gnome-mimeapps.list in config wins over the plain
    // list.
    qputenv("XDG_CURRENT_DESKTOP", "Test:GNOME");
    spit(dir.filePath("config/gnome-mimeapps.list"),
         "[Default Applications]\ntext/html=browser.desktop\n");
    EXPECT_EQ(platform::DefaultProgramCommand("text/html"), "\"/opt/my browser/b\" --new %1");
    qunsetenv("XDG_CURRENT_DESKTOP");
    // The command reads back as its words, the file in place of "%1".
    EXPECT_EQ(ClassCommandLine(platform::DefaultProgramCommand("text/html"), "/a b"),
              QStringList({"viewer", "--title=100%", "--file=/a b"}));
}
