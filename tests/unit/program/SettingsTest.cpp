// The settings store: its file, its value encoding, SetupManager's defaults and writes, the
// working directory, and the HTML colour notation.

#include "app/Settings.h"
#include "app/HtmlColors.h"
#include "app/SetupManager.h"
#include "app/WorkDir.h"
#include "fileio/FileSystem.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh per-user store in a temporary folder for each test.
class SettingsTest : public testing::Test {
protected:
    // mkdtemp replaces the trailing XXXXXX in place, which is why the template is built in a
    // writable std::string and passed through data(); dir_ receives the created folder's path.
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "quillant-settings-XXXXXX").string();
        // Each test therefore gets its own empty folder, so no value written by one test can be
        // read by the next.
        dir_ = ::mkdtemp(t.data());
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        // setSystemInfo hands back the object it replaces; keeping it lets TearDown restore it, so
        // no later test is left pointing at screen_ after this fixture is gone.
        previous_ = platform::setSystemInfo(&screen_);
    }
    // The order undoes SetUp: the system info goes back first, then the environment, then the
    // folder is removed. The error_code form of remove_all keeps a failed removal from throwing
    // out of TearDown.
    void TearDown() override {
        platform::setSystemInfo(previous_);
        ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The per-user file sits under the folder that XDG_CONFIG_HOME names, so this is the exact
    // path the store uses while the test runs.
    QString File() const { return QString::fromStdString(dir_ + "/quillant32/registry.ini"); }
    // Creates the folder first because QFile will not create missing parents; the ASSERT stops the
    // test if the file cannot be opened.
    void WriteFile(const QByteArray& bytes) {
        QDir().mkpath(QString::fromStdString(dir_ + "/quillant32"));
        QFile f(File());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing or unopenable file reads as an empty array, so "no file" and "empty file" look the
    // same to the checks below.
    QByteArray ReadFile() const {
        QFile f(File());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Fixed answers keep the window defaults and the desktop colours the same on every machine.
    struct FixedScreen : platform::SystemInfo {
        platform::ScreenMetrics screenMetrics() override { return {1, 1, 1280, 1024, 32}; }
        QColor systemColor(int index) override {
            // Index 5 is the one that clWindow resolves to, as HtmlColourNotation shows by
            // expecting #FFFFFF for it; every other index gives one fixed dark colour.
            return index == 5 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x10, 0x20, 0x30);
        }
        bool shiftHeld() override { return false; }
    } screen_;
    platform::SystemInfo* previous_ = nullptr;
    std::string dir_;
};

// ---------------------------------------------------------------------------------------------
// Encoding

TEST(SettingEncoding, IntegersAsTheStoreReadsThem) {
    // Each pair is text and the value expected when 7 is the default: a hex prefix is accepted in
    // either case, but anything left over, a space, a missing digit or a decimal value too large
    // gives the default. 0xFFFFFFFF wraps to -1 as a 32-bit value, 0xFF0000 is 16711680, and a
    // leading zero is not an octal prefix.
    const std::pair<const char*, int> cases[] = {
        {"640", 640},
        {"0x280", 640},
        {"0X280", 640},
        {"0x", 7},
        {"0x1G", 7},
        {"-12", -12},
        {"+5", 5},
        {"12abc", 7},
        {"", 7},
        {" 5", 7},
        {"abc", 7},
        {"-", 7},
        {"99999999999", 7},
        {"0xFF0000", 16711680},
        {"0xFFFFFFFF", -1},
        {"0x-1", 7},
        {"012", 12 /* decimal, not octal */},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(ParseSettingInteger(QString::fromLatin1(text), 7), expected) << text;
}

TEST_F(SettingsTest, ValuesOfEveryKindRoundTrip) {
    TSettingsStore store(SettingsKeyPath());
    // Writes of each kind report success through their return value, which the failure tests
    // further down rely on.
    EXPECT_TRUE(store.WriteInteger("Position", "Width", -640));
    EXPECT_TRUE(store.WriteBool("Settings", "WordWrap", true));
    EXPECT_TRUE(store.WriteColor("Syntax Highlighting", "TextColor", qed::clWindowText));
    EXPECT_EQ(store.ReadInteger("Position", "Width", 0), -640);
    EXPECT_TRUE(store.ReadBool("Settings", "WordWrap", false));
    EXPECT_EQ(store.ReadColor("Syntax Highlighting", "TextColor", 0), qed::clWindowText);
    // A bool is kept as the text "1", so it can be read back as a string.
    EXPECT_EQ(store.ReadString("Settings", "WordWrap", "x"), "1");
    // Missing values and values that do not parse give the defaults.
    EXPECT_EQ(store.ReadInteger("Position", "Top", 33), 33);
    EXPECT_EQ(store.ReadString("Nowhere", "Nothing", "def"), "def");
    store.WriteString("Position", "Height", "tall");
    // "tall" does not parse as an integer, so the default 480 comes back rather than 0.
    EXPECT_EQ(store.ReadInteger("Position", "Height", 480), 480);
    store.WriteString("Settings", "Maximize", "2");
    // Any nonzero integer reads as true, not only 1.
    EXPECT_TRUE(store.ReadBool("Settings", "Maximize", false));
    // Sections and names are found without regard to case, as in the registry.
    EXPECT_EQ(store.ReadInteger("position", "WIDTH", 0), -640);
    // The other key path is a separate place.
    TSettingsStore tidy(TidyKeyPath());
    // Before anything is written the tidy key path holds nothing, so the default is returned.
    EXPECT_EQ(tidy.ReadString("Files", "TidyDLL", "TIDY32"), "TIDY32");
    tidy.WriteString("Files", "TidyDLL", "tidy");
    EXPECT_EQ(tidy.ReadString("Files", "TidyDLL", "TIDY32"), "tidy");
    // The same section and name under the settings key path still give the default: the two key
    // paths never share values.
    EXPECT_EQ(store.ReadString("Files", "TidyDLL", "none"), "none");
    // The full key path plus the section name forms the bracketed header in the file, with one
    // name=value line under it.
    EXPECT_TRUE(
        ReadFile().contains("[Software\\Veltrane\\Quillant Pro 32\\2.0\\Files]\nTidyDLL=tidy\n"));
}

TEST_F(SettingsTest, AnyTextRoundTrips) {
    const QStringList texts = {
        "a=b",
        "[x]",
        "  lead",
        "trail  ",
        "back\\slash",
        "line\nbreak\r\nend",
        "tab\there",
        QString(QChar(1)) + "ctrl" + QChar(0x7F),
        QString::fromUtf8("caf\xc3\xa9 \xe2\x86\x92"),
        "",
        "=",
        "\\n",
        "#not a comment",
        ";nor this",
        " ",
        "\\x41",
        "%5D",
    };
    TSettingsStore store(SettingsKeyPath());
    for (int i = 0; i < texts.size(); ++i) {
        // Each text is a value, a name and a section name at once.
        const QString section = texts[i].isEmpty() ? QStringLiteral("S") : texts[i];
        const QString name = texts[i].isEmpty() ? QStringLiteral("N") : texts[i];
        ASSERT_TRUE(store.WriteString(section, name, texts[i])) << i;
        // Writing every text a second time under numbered names in one section checks that values
        // collect there even when their texts look like headers, comments or escapes.
        ASSERT_TRUE(store.WriteString("Texts", QString::number(i), texts[i])) << i;
    }
    // Read back through a fresh view of the file, as another copy of the program would.
    platform::Registry fresh(File());
    for (int i = 0; i < texts.size(); ++i) {
        const QString section = texts[i].isEmpty() ? QStringLiteral("S") : texts[i];
        const QString name = texts[i].isEmpty() ? QStringLiteral("N") : texts[i];
        EXPECT_EQ(fresh.value(SettingsKeyPath(), "Texts", QString::number(i)), texts[i]) << i;
        EXPECT_EQ(fresh.value(SettingsKeyPath(), section, name), texts[i]) << i;
    }
    // The file holds one line per value: nothing a text holds breaks a line.
    const QByteArray bytes = ReadFile();
    // Exactly one such header, preceded by a newline, means that no text stored before or inside
    // that section started a false header.
    EXPECT_EQ(bytes.count("\n[Software\\Veltrane\\Quillant32\\2.0\\Texts]\n"), 1);
    // Raw carriage returns and tabs never reach the file, so those characters must be written in
    // an escaped form.
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_FALSE(bytes.contains('\t'));
}

// Rewriting name 0 replaces its value where it stands, so the section still lists 0 before 1 and
// has two lines, not three.
TEST_F(SettingsTest, SectionsReadAsLinesAndErased) {
    TSettingsStore store(SettingsKeyPath());
    store.WriteString("CustomMenuItems", "0", "Bold1");
    store.WriteString("CustomMenuItems", "1", "Italic1");
    store.WriteString("CustomMenuItems", "0", "Center1");
    EXPECT_EQ(store.ReadSection("CustomMenuItems"), (QStringList{"0=Center1", "1=Italic1"}));
    EXPECT_TRUE(store.EraseSection("CustomMenuItems"));
    EXPECT_TRUE(store.ReadSection("CustomMenuItems").isEmpty());
    // Erasing a section that was never there still counts as success.
    EXPECT_TRUE(store.EraseSection("NeverThere"));
}

TEST_F(SettingsTest, DamagedLinesAreSkippedAndTheRestLoads) {
    // The lines test in turn a line before any header, an empty name, a bad escape in a name, a
    // bad escape in a value, a header without its closing bracket, Windows line ends and bytes
    // that are not valid text; each damaged line is dropped alone.
    WriteFile("garbage without equals\n"
              "[Software\\Veltrane\\Quillant32\\2.0\\Settings]\n"
              "ProgPath=firefox\n"
              "=no name\n"
              "bad\\qescape=1\n"
              "Value=bad\\xZZ\n"
              "DefFileExt=html\n"
              "[Software\\Veltrane\\Quillant32\\2.0\\Broken\n"
              "Lost=1\n"
              "[Software\\Veltrane\\Quillant32\\2.0\\Position]\r\n"
              "Width=0x280\r\n"
              "\xff\xfe=\xff\n");
    TSettingsStore store(SettingsKeyPath());
    EXPECT_EQ(store.ReadString("Settings", "ProgPath", ""), "firefox");
    EXPECT_EQ(store.ReadString("Settings", "DefFileExt", ""), "html");
    // The value with the bad escape is dropped, so the default comes back, while DefFileExt two
    // lines later still loads.
    EXPECT_EQ(store.ReadString("Settings", "Value", "def"), "def");
    EXPECT_EQ(store.ReadInteger("Position", "Width", 0), 640);
    // Lost follows the unterminated header, so it belongs to no section that can be read.
    EXPECT_EQ(store.ReadString("Broken", "Lost", "gone"), "gone");
    // A write keeps every undamaged value.
    store.WriteString("Settings", "ImageViewer", "gimp");
    platform::Registry fresh(File());
    EXPECT_EQ(fresh.value(SettingsKeyPath(), "Settings", "ProgPath"), "firefox");
    // The write left the stored text 0x280 as it was, not rewritten as 640.
    EXPECT_EQ(fresh.value(SettingsKeyPath(), "Position", "Width"), "0x280");
}

TEST_F(SettingsTest, MissingOrUnreadableFileGivesTheDefaults) {
    TSettingsStore store(SettingsKeyPath());
    EXPECT_EQ(store.ReadString("Settings", "DefFileExt", "htm"), "htm");
    // A folder where the file should be: nothing can be read or written, nothing breaks.
    QDir().mkpath(File());
    EXPECT_EQ(store.ReadInteger("Position", "Top", 5), 5);
    // The handler turns any message it is given into a test failure, so only the one scripted
    // answer below is allowed.
    platform::ScriptedPrompts prompts([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    prompts.answerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(store.WriteInteger("Position", "Top", 1));
    // The second failed write returns false as well but shows no second message, which the count
    // of one below confirms.
    EXPECT_FALSE(store.WriteInteger("Position", "Top", 2)); // told once only
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].kind, platform::MsgKind::Error);
}

// A file that is there but cannot be read: a write fails, is reported as any failed write is,
// and leaves the file as it was.
TEST_F(SettingsTest, AnUnreadableFileIsNeverWrittenOver) {
    const QByteArray before = "[Software\\Veltrane\\Quillant32\\2.0\\Settings]\nProgPath=firefox\n"
                              "[Software\\Veltrane\\Quillant32\\2.0\\QuickKeys]\nA=<B>\n";
    WriteFile(before);
    // The system refuses to open it for reading, whoever runs the test.
    struct Unreadable : qed::TQedFileSystem {
        std::string path;
        int Open(const std::string& p, int flags, mode_t mode) override {
            // Only read-only opens of this one path fail; the comma expression sets errno to
            // EACCES and then returns -1. Opens for writing still succeed, so the checks prove
            // that a write refuses to go ahead when it cannot read the file first.
            if (p == path && (flags & O_ACCMODE) == O_RDONLY) return errno = EACCES, -1;
            return TQedFileSystem::Open(p, flags, mode);
        }
    } unreadable;
    unreadable.path = QFile::encodeName(File()).toStdString();
    qed::SetFileSystem(&unreadable);
    // The settings store turns a failed write into the message box (see
    // MissingOrUnreadableFileGivesTheDefaults); here the failure itself is checked.
    platform::Registry& registry = platform::Registry::user();
    EXPECT_FALSE(registry.setValue(SettingsKeyPath(), "Settings", "DefFileExt", "html"));
    // The error text names the file, so whoever reports it can tell the user which file was
    // refused.
    EXPECT_TRUE(registry.lastError().contains("registry.ini"))
        << registry.lastError().toStdString();
    EXPECT_FALSE(registry.eraseSection(SettingsKeyPath(), "QuickKeys"));
    // The default file system comes back before the file is read, so ReadFile is not refused as
    // well.
    qed::SetFileSystem(nullptr);
    EXPECT_EQ(ReadFile(), before);
    // Root is not held back by permission bits, so with a euid of 0 the cleared permissions would
    // not make the file unreadable.
    if (::geteuid() != 0) { // the real thing, where permissions bind
        QFile::setPermissions(File(), QFileDevice::Permissions());
        EXPECT_FALSE(platform::Registry(File()).setValue(SettingsKeyPath(), "Settings", "X", "1"));
        // Owner read and write are given back so that ReadFile and TearDown can reach the file
        // again.
        QFile::setPermissions(File(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(ReadFile(), before);
    }
}

// A write changes the bytes of its one value: lines the reader does not understand, comments,
// line ends and bytes in another encoding stay as they were.
TEST_F(SettingsTest, AWriteKeepsEveryOtherByteOfTheFile) {
    // Carriage returns, a comment line and a value byte that is not UTF-8 show that a write leaves
    // bytes of other lines untouched.
    const QByteArray quickKeys = "; kept by hand\r\n"
                                 "[Software\\Veltrane\\Quillant32\\2.0\\QuickKeys]\r\n"
                                 "A=<A HREF=\"C:\\webs\\index.htm\">\r\n"
                                 "B=caf\xe9\r\n";
    // This header has no closing bracket: it ends the QuickKeys section, and the line after it
    // belongs to no section.
    const QByteArray tools = "[Software\\Veltrane\\Quillant32\\2.0\\Tools\n"
                             "Param0=-m \\\"%s\\\"\n";
    const QByteArray settings = "[Software\\Veltrane\\Quillant32\\2.0\\Settings]\n"
                                "Param0=-m \\\"%s\\\"\n"
                                "ProgPath=firefox\n"
                                "DefFileExt=htm";
    WriteFile(quickKeys + tools + settings);
    TSettingsStore store(SettingsKeyPath());
    // The byte E9, which is not valid UTF-8, reads back as the same character that the UTF-8 pair
    // C3 A9 gives; the later steps prove the byte itself stays in the file.
    EXPECT_EQ(store.ReadString("QuickKeys", "B", ""), QString::fromUtf8("caf\xc3\xa9"));
    const struct {
        const char* section;
        const char* name;
        const char* value;
        QByteArray file;
    } steps[] = {
        {"Settings", "deffileext", "html", quickKeys + tools + settings.chopped(3) + "html"},
        {"QuickKeys", "C", "x", quickKeys + "C=x\r\n" + tools + settings.chopped(3) + "html"},
        {"Settings", "WordWrap", "1",
         quickKeys + "C=x\r\n" + tools + settings.chopped(3) + "html\nWordWrap=1"},
        {"Position", "Top", "5",
         quickKeys + "C=x\r\n" + tools + settings.chopped(3) +
             "html\nWordWrap=1\n\n[Software\\Veltrane\\Quillant32\\2.0\\Position]\nTop=5\n"},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(store.WriteString(step.section, step.name, step.value));
        EXPECT_EQ(ReadFile(), step.file) << step.section << "/" << step.name;
    }
    EXPECT_EQ(store.ReadString("Settings", "DefFileExt", ""), "html");
    // Erasing removes the header and each line that belongs to it, but the hand-written comment
    // above the header stays.
    EXPECT_TRUE(store.EraseSection("QuickKeys"));
    EXPECT_EQ(ReadFile(), "; kept by hand\r\n" + tools + settings.chopped(3) +
                              "html\nWordWrap=1\n\n[Software\\Veltrane\\Quillant32\\2.0\\Position]"
                              "\nTop=5\n");
    EXPECT_EQ(store.ReadString("QuickKeys", "C", "gone"), "gone");
}

// ---------------------------------------------------------------------------------------------
// Two programs at once, and a program killed while writing

TEST_F(SettingsTest, TwoProcessesWritingAtOnceKeepEachOthersValues) {
    // Four children writing 25 values each should leave exactly 100 lines in the Race section.
    constexpr int kChildren = 4, kEach = 25;
    std::vector<pid_t> children;
    for (int c = 0; c < kChildren; ++c) {
        // Forked children share no memory with the parent, so only the file and its locking can
        // keep their writes from wiping out each other's values.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            TSettingsStore store(SettingsKeyPath());
            // Each child writes names of the form c<child>_<index>, so no two writes collide and
            // each lost value can be named exactly.
            for (int i = 0; i < kEach; ++i)
                if (!platform::Registry::user().setValue(SettingsKeyPath(), "Race",
                                                         QStringLiteral("c%1_%2").arg(c).arg(i),
                                                         QString::number(c * 1000 + i)))
                    ::_exit(1);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that exits with 1 had a write refused, and one killed by a signal fails
        // WIFEXITED.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    platform::Registry fresh(File());
    EXPECT_EQ(fresh.sectionLines(SettingsKeyPath(), "Race").size(), kChildren * kEach);
    for (int c = 0; c < kChildren; ++c)
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(
                fresh.value(SettingsKeyPath(), "Race", QStringLiteral("c%1_%2").arg(c).arg(i)),
                QString::number(c * 1000 + i));
}

TEST_F(SettingsTest, AProcessKilledWhileWritingNeverLeavesADamagedFile) {
    // The value written before any child starts must survive every killed write.
    TSettingsStore(SettingsKeyPath()).WriteString("Keep", "Me", "safe");
    int written = 0;
    for (int round = 0; round < 8; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child writes until it is killed; starting at the count already on disk keeps the
            // names one run from k0 on, each value 200 copies of a letter chosen by the index
            // modulo 26.
            for (int i = written;; ++i)
                platform::Registry::user().setValue(SettingsKeyPath(), "Killed",
                                                    QStringLiteral("k%1").arg(i),
                                                    QString(200, QChar(u'a' + i % 26)));
        }
        ::usleep(useconds_t(3000 + round * 1700));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // Every line of the file reads; the values written form an unbroken run.
        platform::Registry fresh(File());
        EXPECT_EQ(fresh.value(SettingsKeyPath(), "Keep", "Me"), "safe");
        const QStringList lines = fresh.sectionLines(SettingsKeyPath(), "Killed");
        // Any line cut short, or a value taken from another name, would break the k<i>= plus 200
        // letters pattern.
        for (int i = 0; i < lines.size(); ++i)
            ASSERT_EQ(lines[i], QStringLiteral("k%1=").arg(i) + QString(200, QChar(u'a' + i % 26)));
        // A killed write can lose at most the value being written: the count already seen never
        // shrinks.
        EXPECT_GE(lines.size(), written);
        written = int(lines.size());
        const QByteArray bytes = ReadFile();
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith('\n'));
    }
    // Without this, a child killed before its first write every round would make the checks above
    // pass trivially.
    EXPECT_GT(written, 0);
}

// ---------------------------------------------------------------------------------------------
// SetupManager

TEST_F(SettingsTest, AFreshStoreGivesTheDefaults) {
    TSetupManager m;
    EXPECT_EQ(m.WindowTop(), 1);
    EXPECT_EQ(m.WindowLeft(), 1);
    // The width and height come from the 1280 and 1024 that FixedScreen reports: 1280 - 1 = 1279
    // and 1024 - 64 + 4 = 964.
    EXPECT_EQ(m.WindowWidth(), 1279);
    EXPECT_EQ(m.WindowHeight(), 1024 - 64 + 4);
    EXPECT_EQ(m.SpecialTop() + m.SpecialLeft() + m.ExtendedTop() + m.ExtendedLeft(), 0);
    EXPECT_FALSE(m.WordWrap());
    EXPECT_TRUE(m.SyntaxHighlighting());
    EXPECT_EQ(m.TextColor(), 0u);
    // 16711680 is 0xFF0000, 255 is 0xFF and 32768 is 0x8000.
    EXPECT_EQ(m.ElementColor(), 16711680u);
    EXPECT_EQ(m.EntityColor(), 255u);
    EXPECT_EQ(m.QuoteColor(), 32768u);
    EXPECT_FALSE(m.UseColorNames() || m.LowerCaseTags() || m.Maximize() || m.MDIChildMaximize() ||
                 m.ForceHTMLExt() || m.UseLogicalStyles());
    EXPECT_EQ(m.ImageViewer(), "");
    EXPECT_EQ(m.ProgPath(), "");
    EXPECT_EQ(m.DefFileExt(), "htm");
    EXPECT_TRUE(m.ShowTipsAtStartup());
    // Reading every default writes none of them, so the file is still missing or empty.
    EXPECT_TRUE(ReadFile().isEmpty()); // reading writes nothing
}

TEST_F(SettingsTest, EachSetterWritesAtOnce) {
    {
        TSetupManager m;
        m.SetWindowWidth(800);
        m.SetMDIChildMaximize(true);
        m.SetElementColor(qed::clNavy);
        m.SetDefFileExt("html");
        EXPECT_EQ(m.WindowWidth(), 800);
    }
    TSettingsStore store(SettingsKeyPath());
    EXPECT_EQ(store.ReadString("Position", "Width", ""), "800");
    // The setter called MDIChildMaximize writes the name ChildMaximize in the Settings section.
    EXPECT_EQ(store.ReadString("Settings", "ChildMaximize", ""), "1");
    // Colours are stored as decimal integers: clNavy is kept as 8388608, which is 0x800000.
    EXPECT_EQ(store.ReadString("Syntax Highlighting", "ElementColor", ""), "8388608");
    TSetupManager again;
    EXPECT_EQ(again.WindowWidth(), 800);
    EXPECT_TRUE(again.MDIChildMaximize());
    EXPECT_EQ(again.ElementColor(), qed::clNavy);
    EXPECT_EQ(again.DefFileExt(), "html");
    store.WriteString("Position", "Width", "0x280");
    // A fresh manager reads the hand-written 0x280 through the same integer parsing, so it gets
    // 640.
    EXPECT_EQ(TSetupManager().WindowWidth(), 640);
}

// ---------------------------------------------------------------------------------------------
// Working directory

TEST_F(SettingsTest, WorkDirEndsInASlashAndBecomesTheCurrentDirectory) {
    const QString before = QDir::currentPath();
    const QString dir = QString::fromStdString(dir_);
    // The stored text always gets one trailing slash, while the process's current directory is the
    // folder without it.
    SetWorkDir(dir);
    EXPECT_EQ(GetWorkDir(), dir + "/");
    EXPECT_EQ(QDir::currentPath(), dir);
    // A text that already ends in a slash gets no second one.
    SetWorkDir(dir + "/");
    EXPECT_EQ(GetWorkDir(), dir + "/");
    // Changing to a folder that does not exist fails, so the current directory stays as it was
    // while the stored text still changes.
    SetWorkDir(dir + "/missing"); // the change fails; the text is replaced all the same
    EXPECT_EQ(GetWorkDir(), dir + "/missing/");
    EXPECT_EQ(QDir::currentPath(), dir);
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    // The default work folder is created under XDG_DATA_HOME when it is asked for, which the
    // exists check below confirms.
    EXPECT_EQ(DefaultWorkDir(), dir + "/quillant32");
    EXPECT_TRUE(QDir(dir + "/quillant32").exists());
    ::unsetenv("XDG_DATA_HOME");
    // The original directory is restored so that later tests start where they would have started.
    SetWorkDir(before);
}

// ---------------------------------------------------------------------------------------------
// Colours

TEST_F(SettingsTest, HtmlColourNotation) {
    TSetupManager m;
    // ColorToHTML reads the colour-name switch through the global SetupManager; it is cleared
    // again before m goes out of scope.
    SetupManager = &m;
    EXPECT_EQ(ColorToHTML(qed::RGBColor(255, 0, 0)), "#FF0000");
    EXPECT_EQ(ColorToHTML(qed::RGBColor(255, 128, 0)), "#FF8000");
    m.SetUseColorNames(true);
    EXPECT_EQ(ColorToHTML(qed::RGBColor(255, 0, 0)), "red");
    // With names turned on, a colour with no name still comes out as #RRGGBB.
    EXPECT_EQ(ColorToHTML(qed::RGBColor(255, 128, 0)), "#FF8000");
    EXPECT_EQ(ColorToHTML(qed::clWindow), "#FFFFFF"); // a desktop colour: its current value
    SetupManager = nullptr;

    // Each text is parsed to a colour: a leading # is optional for names, and the hex pairs are
    // read from the second character whether or not it is #. So "00FF00" reads as 0F, F0 and 0,
    // giving 15, 240 and 0; a pair that does not parse, like zz, gives 0.
    const std::pair<const char*, qed::TQedColor> reads[] = {
        {"Navy", qed::clNavy},
        {"#00ff00", qed::clLime},
        {"00FF00", qed::RGBColor(15, 240, 0)},
        {"#FF8000", qed::RGBColor(255, 128, 0)},
        {"#F", qed::RGBColor(15, 0, 0)}, // a short pair is read as far as it goes
        {"#12zz56", qed::RGBColor(0x12, 0, 0x56)},
        {"black", qed::clBlack},
        {"", qed::clBlack},
    };
    for (auto [text, color] : reads)
        EXPECT_EQ(HTMLToColor(text), color) << text;
    EXPECT_EQ(ColorName(qed::clTeal), "teal");
    // A colour one step away from teal has no name, so the empty text comes back.
    EXPECT_EQ(ColorName(qed::RGBColor(0, 0x80, 0x81)), "");
    EXPECT_EQ(NamedColor("FUCHSIA"), qed::clFuchsia);
    // Name lookup ignores case; an unknown name gives clBlack rather than an error.
    EXPECT_EQ(NamedColor("orange"), qed::clBlack);
}

TEST_F(SettingsTest, ChooseColorKeepsTheCustomColours) {
    platform::ScriptedPrompts prompts([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    TSettingsStore store(SettingsKeyPath());
    // Custom colours are kept as BBGGRR hex, so 0000FF is pure red, and ColorB is the second of
    // the sixteen.
    store.WriteString("CustomColors", "ColorB", "0000FF"); // BBGGRR: red
    qed::TQedColor color = qed::clGreen;
    QString text = "old";
    prompts.answerColor(std::nullopt);
    // A cancelled dialog returns false, leaves the colour as it was and empties the text.
    EXPECT_FALSE(ChooseColor(color, text));
    EXPECT_EQ(color, qed::clGreen);
    EXPECT_EQ(text, "");
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.asked()[0].customColors.size(), 16);
    EXPECT_EQ(prompts.asked()[0].customColors[1], QColor(255, 0, 0));
    // Custom colours with no stored value are shown as white.
    EXPECT_EQ(prompts.asked()[0].customColors[0], QColor(Qt::white));

    prompts.answerColor(QColor(255, 128, 0),
                        [](QList<QColor>& custom) { custom[2] = QColor(0x12, 0x34, 0x56); });
    EXPECT_TRUE(ChooseColor(color, text));
    EXPECT_EQ(color, qed::RGBColor(255, 128, 0));
    EXPECT_EQ(text, "#FF8000");
    // 0x12, 0x34, 0x56 is written in BBGGRR order as 563412, and ColorB is written back unchanged.
    EXPECT_EQ(store.ReadString("CustomColors", "ColorC", ""), "563412");
    EXPECT_EQ(store.ReadString("CustomColors", "ColorB", ""), "0000FF");
    // Every one of the sixteen custom colours is written back, not only the one that changed.
    EXPECT_EQ(store.ReadSection("CustomColors").size(), 16);
}

} // namespace
