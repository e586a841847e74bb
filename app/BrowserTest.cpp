/*
 * Runs the browser test. NSTestButtonClick checks that a test program is configured, picks a name
 * with TestFileName that clashes with no open document and no file this run did not write, writes
 * the editor's text there, records the name in tempFiles and then dispatches on the route. The
 * IExplore and Netscape routes first try a DDE conversation with the browser's service, sending an
 * open request and then an activate request. When no link opens, they fall back to StartFromClass,
 * which uses the class's stored open command or the desktop's default. TestWithProgram hands over
 * to those routes when the configured path names either browser; otherwise it starts that program
 * with the file's URL.
 */
#include "app/BrowserTest.h"

#include "app/FileNames.h"
#include "app/FileToURL.h"
#include "app/ProgramCommand.h"
#include "app/Settings.h"
#include "app/SetupManager.h"
#include "app/WorkDir.h"
#include "document/ChildWin.h"
#include "document/DocumentCopy.h"
#include "platform/Dde.h"
#include "platform/DesktopDefaults.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <exception>

using platform::MsgButtons;
using platform::MsgKind;

namespace {

void showError(const QString& text) {
    platform::prompts().messageBox(QStringLiteral("Error"), text, MsgKind::Error, MsgButtons::Ok);
}

// Empty when no SetupManager exists, which NSTestButtonClick treats as not configured.
QString progPath() {
    return SetupManager ? SetupManager->ProgPath() : QString();
}

// Reads one value from the Settings section of the program's own store, giving def when it is
// absent.
QString classSetting(const char* key, const char* def) {
    return TSettingsStore(SettingsKeyPath())
        .ReadString(QStringLiteral("Settings"), QString::fromLatin1(key), QString::fromLatin1(def));
}

// Compares the editor's file name, not the window caption, with "Untitled", ignoring case.
bool isUntitled(TMDIChild* document) {
    return QString::fromStdString(document->Editor().FileName())
               .compare("Untitled", Qt::CaseInsensitive) == 0;
}

} // namespace

QString TestFileName(const QString& documentName, bool untitled, const QStringList& keep,
                     const QStringList& written) {
    // An untitled document has no folder of its own, so the working directory is used.
    const QString folder = untitled ? GetWorkDir() : FolderOf(AbsoluteFileName(documentName));
    // Adds a slash only when the folder lacks one, so "/a" and "/a/" both give "/a/".
    const QString stem = folder + (folder.endsWith(u'/') ? QString() : QStringLiteral("/"));
    // The copy is overwritten now and deleted at shutdown: it must never be a file the user
    // has open, the tested document included, nor one this run did not write itself.
    const auto isKept = [&keep, &written](const QString& name) {
        // A name in written may be overwritten again, so repeated tests reuse the same copy; an
        // existing file this run did not write is kept.
        if (FactsOf(name).exists && !written.contains(name)) return true;
        return std::any_of(keep.begin(), keep.end(), [&name](const QString& k) {
            const QString own = AbsoluteFileName(k);
            // Each kept name is made absolute, then compared both as text and through SameFile.
            return own == name || SameFile(own, name);
        });
    };
    QString name = stem + QStringLiteral("~test.htm");
    // The names tried are "~test.htm", then "~test~.htm" (n 1), "~test~2.htm" (n 2) and so on, and
    // the loop stops at the first name isKept does not reject.
    for (int n = 1; isKept(name); ++n)
        name = stem + QStringLiteral("~test~") + (n > 1 ? QString::number(n) : QString()) +
               QStringLiteral(".htm");
    return name;
}

void NSTestButtonClick(TestRoute route, TMDIChild* document, const QList<TMDIChild*>& open,
                       QStringList& tempFiles) {
    // This check comes before the null check, so the message shows even when no document is
    // active.
    if (progPath().isEmpty()) {
        showError(QStringLiteral("Test program not configured.  Choose Options|Preferences..."));
        return;
    }
    if (!document) return;
    qed::TQedHtmlEditor& editor = document->Editor();
    QStringList openFiles;
    // Untitled windows have no file on disk to protect, so only named ones go into keep.
    for (TMDIChild* doc : open)
        if (!isUntitled(doc)) openFiles << FileNameFromBytes(doc->Editor().FileName());
    const QString testFile =
        TestFileName(document->Caption(), isUntitled(document), openFiles, tempFiles);
    try {
        // On failure the exception text is shown and the function returns before the name joins
        // tempFiles.
        WriteDocumentCopy(editor, FileNameToBytes(testFile));
    } catch (const std::exception& e) {
        showError(QString::fromStdString(e.what()));
        return;
    }
    // The name is recorded before any browser is asked, so the copy is deleted at shutdown even
    // when starting the browser fails.
    tempFiles << testFile;
    switch (route) {
    case TestRoute::IExplore:
        TestWithIExplore(testFile);
        break;
    case TestRoute::Netscape:
        TestWithNetscape(testFile);
        break;
    case TestRoute::Program:
        TestWithProgram(testFile);
        break;
    }
}

void TestWithProgram(const QString& path) {
    const QString prog = progPath();
    // A configured path that contains IEXPLORE or NETSCAPE anywhere, in any case, takes that
    // browser's DDE route instead.
    if (prog.toUpper().contains(QStringLiteral("IEXPLORE"))) return TestWithIExplore(path);
    if (prog.toUpper().contains(QStringLiteral("NETSCAPE"))) return TestWithNetscape(path);
    // ProgramWords splits the configured command; the file's URL is appended as the last argument,
    // and a non-zero result from StartProgram counts as failure.
    const QStringList words = ProgramWords(prog);
    // No program: the address must never become one.
    if (words.isEmpty() || StartProgram(QStringList(words) << FileToURL(path)) != 0)
        showError(QStringLiteral("Error running ") + prog);
}

void TestWithIExplore(const QString& path) {
    const QString service = QStringLiteral("IExplore");
    {
        auto conv = platform::NewDdeConversation();
        conv->SetConnectModeAutomatic();
        if (!conv->OpenLink(service, QStringLiteral("WWW_OpenURL"))) {
            // The failed conversation is released before the fallback starts a browser.
            conv.reset();
            StartFromClass(classSetting("IExploreRegistryKey", "htmlfile"), path);
            return;
        }
        // The file path, in quotes, is the first field of the open request; the Netscape route
        // sends a URL instead.
        conv->ExecuteText(u'"' + path + QStringLiteral("\",,0xFFFFFFFF,0x3"), true);
        conv->CloseConversation();
    }
    // Activation is tried only after the open request was sent, and its failure is silent.
    auto conv = platform::NewDdeConversation();
    conv->SetConnectModeAutomatic();
    if (conv->OpenLink(service, QStringLiteral("WWW_Activate"))) {
        conv->ExecuteText(QStringLiteral("0xFFFFFFFF,0x00000000"), true);
        conv->CloseConversation();
    }
}

// Unlike the IExplore route, one conversation object serves both topics, and the requests go
// through RequestItem with the file's URL.
void TestWithNetscape(const QString& path) {
    const QString service = QStringLiteral("Netscape");
    auto conv = platform::NewDdeConversation();
    conv->SetConnectModeAutomatic();
    if (!conv->OpenLink(service, QStringLiteral("WWW_OpenURL"))) {
        conv.reset();
        StartFromClass(classSetting("NetscapeRegistryKey", "NetscapeMarkup"), path);
        return;
    }
    conv->RequestItem(FileToURL(path) + QStringLiteral(",,0xFFFFFFFF,0x3"));
    conv->CloseConversation();
    // The activate link is opened on the same object after the first link is closed; if it does
    // not open, nothing is said.
    if (conv->OpenLink(service, QStringLiteral("WWW_Activate"))) {
        conv->RequestItem(QStringLiteral("0xFFFFFFFF,0x00000000"));
        conv->CloseConversation();
    }
}

QString ClassCommand(const QString& cls) {
    // Reads the default value "@" of the class's shell\open\command key; an empty value counts as
    // none.
    const QString stored =
        TSettingsStore(QStringLiteral("Software\\Classes"))
            .ReadString(cls + QStringLiteral("\\shell\\open\\command"), QStringLiteral("@"), {});
    if (!stored.isEmpty()) return stored;
    const QString desktop = platform::DefaultProgramCommand(QStringLiteral("text/html"));
    // xdg-open is the last resort when the desktop names no program for HTML.
    return desktop.isEmpty() ? QStringLiteral("xdg-open") : desktop;
}

void StartFromClass(const QString& cls, const QString& path) {
    const QString command = ClassCommand(cls);
    // ClassCommandLine builds the argument list from the command text and the path; the error
    // message names the whole command.
    if (StartProgram(ClassCommandLine(command, path)) != 0)
        showError(QStringLiteral("Error running ") + command);
}
