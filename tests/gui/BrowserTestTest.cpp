// The browser test (F9 and the two buttons) and the external tools, offscreen, with doubles
// for starting programs and for DDE.

#include "GuiTestSupport.h"
#include "app/FileToURL.h"
#include "app/MainForm.h"
#include "app/Settings.h"
#include "app/SetupManager.h"
#include "app/ToolDlg.h"
#include "app/ToolPropDlg.h"
#include "app/WorkDir.h"
#include "document/ChildWin.h"
#include "editor/qt/QedEditorWidget.h"
#include "platform/doubles/RecordingDde.h"
#include "platform/doubles/RecordingProcesses.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using platform::MsgKind;
using platform::MsgResult;


// Each test slot builds its own main window through start(), while init and cleanup give every
// slot fresh settings, a prompts double and a process recorder, so browsers and tools are only
// recorded, never run.
class BrowserTestTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_, files_;
    // Message answers are queued with answerMessage and used in order; a message with no queued
    // answer is reported as a test failure through the callback given in init.
    std::unique_ptr<platform::ScriptedPrompts> prompts_;
    // Holds every start's argv and workDir in call order; failWith makes the following starts fail
    // with the given code.
    std::unique_ptr<platform::RecordingProcesses> processes_;
    // Made per slot in start() and destroyed in cleanup before the doubles, so the window's
    // teardown still finds them.
    std::unique_ptr<TMainForm> form_;

    // Documents and the browser-test copies beside them all live in files_, which cleanup sweeps
    // for leftover copies.
    QString path(const QString& name) const { return files_.filePath(name); }
    // Kept out of init because some slots write tool settings first, and the window reads those
    // when it is built.
    void start() {
        form_ = std::make_unique<TMainForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    // Writes the bytes to files_ first, so the document opens from a real file whose name and
    // folder decide where the copy goes.
    TMDIChild* open(const QString& name, const QByteArray& bytes) {
        spit(path(name), bytes);
        return form_->OpenDocument(path(name), false);
    }
    // Empty when nothing was started, so a comparison fails cleanly instead of reading back() of
    // an empty list.
    QStringList lastStarted() const {
        return processes_->started().empty() ? QStringList() : processes_->started().back().argv;
    }
    // The key lands at the caret at the start of the text, so "x" is prepended, as the expected
    // copies "x<P>..." show, and the document becomes modified.
    void typeX(TMDIChild* doc) { QTest::keyClick(doc->EditorWidget(), Qt::Key_X); }

private slots:
    // The settings go to config_, so no slot sees another's Tools list or program path.
    void init() {
        useTemporarySettings(config_);
        // Any message that has no scripted answer fails the test.
        prompts_ = std::make_unique<platform::ScriptedPrompts>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
        processes_ = std::make_unique<platform::RecordingProcesses>();
    }
    // Clearing the modified flag first keeps the window's teardown from asking to save, a question
    // nobody has scripted an answer for.
    void cleanup() {
        if (form_)
            for (TMDIChild* doc : form_->Documents())
                doc->Editor().SetModified(false);
        form_.reset();
        // A window destroyed without closing leaves its copies: the next test starts clean.
        for (const QString& f : QDir(files_.path()).entryList({"~test*.htm"}, QDir::Files))
            QFile::remove(files_.filePath(f));
        processes_.reset();
        prompts_.reset();
    }

    // The program text is split on blanks: "/opt/view er/v --new" gives "/opt/view", "er/v" and
    // "--new", and the copy's URL follows as the last argument.
    void testCopyBesideTheDocumentLeavesItAsItWas() {
        start();
        SetupManager->SetProgPath("/opt/view er/v --new");
        // With no document open, the command is disabled.
        QVERIFY(form_->Action("FileTestItem")->isEnabled() == false);
        TMDIChild* doc = open("page one.htm", "<P>caf\xE9</P>\r\n");
        QCOMPARE(doc->Encoding(), qed::TQedEncoding::Windows1252);
        QVERIFY(form_->Action("FileTestItem")->isEnabled());
        QVERIFY(form_->Button("NSTestButton")->isEnabled());
        QCOMPARE(form_->Action("FileTestItem")->shortcut(), QKeySequence(Qt::Key_F9));
        // Unmodified stays unmodified.
        form_->Action("FileTestItem")->trigger();
        // The copy is named ~test.htm and sits in the document's own folder.
        const QString copy = path("~test.htm");
        QCOMPARE(slurp(copy), QByteArray("<P>caf\xE9</P>\r\n"));
        QCOMPARE(lastStarted(), QStringList({"/opt/view", "er/v", "--new", FileToURL(copy)}));
        QVERIFY(FileToURL(copy).endsWith("/~test.htm"));
        // Writing the copy does not count as saving the document.
        QVERIFY(!doc->Editor().Modified());
        // Modified stays modified, and the undo history keeps its saved point: undoing the
        // change brings the document back to unmodified.
        typeX(doc);
        QVERIFY(doc->Editor().Modified());
        form_->Action("FileTestItem")->trigger();
        // The copy holds the editor's text, not what is on disk.
        QCOMPARE(slurp(copy), QByteArray("x<P>caf\xE9</P>\r\n"));
        QVERIFY(doc->Editor().Modified());
        // Undo1 is the document's undo action; undoing the one typed key must return to the saved
        // point.
        doc->Action("Undo1")->trigger();
        QVERIFY(!doc->Editor().Modified());
        // Each test run adds its copy to TempFiles, so two runs of the same copy list it twice.
        QCOMPARE(form_->TempFiles(), QStringList({copy, copy}));
        // Gone at shutdown.
        QVERIFY(form_->close());
        QVERIFY(!QFile::exists(copy));
    }

    // A document that is itself named "~test.htm" keeps its file: the copy goes elsewhere, so
    // neither the test nor the shutdown after it touches the user's page.
    void aDocumentNamedLikeTheCopyKeepsItsFile() {
        start();
        SetupManager->SetProgPath("viewer");
        // The document is modified after this, so the test has new text to write somewhere other
        // than the user's file.
        TMDIChild* doc = open("~test.htm", "<P>mine</P>\r\n");
        typeX(doc);
        form_->Action("FileTestItem")->trigger();
        QCOMPARE(slurp(path("~test.htm")), QByteArray("<P>mine</P>\r\n"));
        const QStringList argv = lastStarted();
        // Only the program and the copy's URL are passed, so argv[1] is the copy.
        QCOMPARE(argv.size(), 2);
        QVERIFY(argv[1] != FileToURL(path("~test.htm")));
        QCOMPARE(form_->TempFiles().size(), 1);
        const QString copy = form_->TempFiles().front();
        QCOMPARE(FileToURL(copy), argv[1]);
        QCOMPARE(slurp(copy), QByteArray("x<P>mine</P>\r\n"));
        // Cleared so that close() returns true without a save question.
        doc->Editor().SetModified(false);
        QVERIFY(form_->close());
        QCOMPARE(slurp(path("~test.htm")), QByteArray("<P>mine</P>\r\n"));
        QVERIFY(!QFile::exists(copy));
    }

    // A file of that name that this run did not write is the user's, open or not.
    void aFileNamedLikeTheCopyThatWeDidNotWriteKeepsItsContents() {
        // ~test.htm is written before the run, so this run never made it, and the copy falls back
        // to ~test~.htm.
        start();
        SetupManager->SetProgPath("viewer");
        spit(path("~test.htm"), "<P>kept</P>\r\n");
        open("a.htm", "<P>a</P>\r\n");
        form_->Action("FileTestItem")->trigger();
        form_->Action("FileTestItem")->trigger(); // the second test reuses its own copy
        QCOMPARE(form_->TempFiles(), QStringList({path("~test~.htm"), path("~test~.htm")}));
        QCOMPARE(slurp(path("~test~.htm")), QByteArray("<P>a</P>\r\n"));
        QVERIFY(form_->close());
        QCOMPARE(slurp(path("~test.htm")), QByteArray("<P>kept</P>\r\n"));
        QVERIFY(!QFile::exists(path("~test~.htm")));
    }

    // The same holds for another open document of that name beside the tested one.
    void anOpenDocumentNamedLikeTheCopyKeepsItsFile() {
        // With ~test.htm and ~test~.htm both open as documents, the copy takes some other name,
        // which the test reads from TempFiles.
        start();
        SetupManager->SetProgPath("viewer");
        open("~test.htm", "<P>mine</P>\r\n");
        open("~test~.htm", "<P>also mine</P>\r\n");
        TMDIChild* page = open("a.htm", "<P>a</P>\r\n");
        // The document opened last is the active one, so a.htm is the one tested.
        QCOMPARE(form_->ActiveDocument(), page);
        form_->Action("FileTestItem")->trigger();
        QCOMPARE(form_->TempFiles().size(), 1);
        const QString copy = form_->TempFiles().front();
        QCOMPARE(lastStarted(), QStringList({"viewer", FileToURL(copy)}));
        QCOMPARE(slurp(copy), QByteArray("<P>a</P>\r\n"));
        QVERIFY(form_->close());
        QCOMPARE(slurp(path("~test.htm")), QByteArray("<P>mine</P>\r\n"));
        QCOMPARE(slurp(path("~test~.htm")), QByteArray("<P>also mine</P>\r\n"));
        QVERIFY(!QFile::exists(copy));
    }

    // An untitled document has no folder, so its copy goes to GetWorkDir(); the single typed "x"
    // is written with a CRLF line end.
    void untitledDocumentsAreTestedFromTheWorkingDirectory() {
        start();
        SetupManager->SetProgPath("viewer");
        // F9 is pressed on the window itself, so the shortcut is what runs the test here, not a
        // direct trigger of the action.
        triggerFileNew(form_->Action("FileNewItem"));
        TMDIChild* doc = form_->ActiveDocument();
        QVERIFY(doc);
        typeX(doc);
        QTest::keyClick(form_.get(), Qt::Key_F9);
        const QString copy = GetWorkDir() + "~test.htm";
        QCOMPARE(slurp(copy), QByteArray("x\r\n"));
        QCOMPARE(lastStarted(), QStringList({"viewer", FileToURL(copy)}));
    }

    // The button is enabled by hand because it is disabled while no document is open, and the
    // configuration check must still come before the document check.
    void notConfiguredComesFirstAndFailuresAreReported() {
        start();
        // The buttons check the configuration before anything else, with no document too.
        prompts_->answerMessage(MsgResult::Ok);
        form_->Button("NSTestButton")->setEnabled(true);
        form_->Button("NSTestButton")->click();
        QCOMPARE(prompts_->asked().back().text,
                 QString("Test program not configured.  Choose Options|Preferences..."));
        QCOMPARE(prompts_->asked().back().kind, MsgKind::Error);
        open("a.htm", "a");
        SetupManager->SetProgPath("/no/such/viewer");
        // The failing start gives the message "Error running" and the program text, with no code
        // appended, unlike a tool's failure later in this file.
        processes_->failWith(ENOENT);
        prompts_->answerMessage(MsgResult::Ok);
        form_->Action("FileTestItem")->trigger();
        QCOMPARE(prompts_->asked().back().text, QString("Error running /no/such/viewer"));
        // A folder that cannot take the copy ends the command with the system's reason.
        QDir().mkpath(path("ro"));
        // Owner read and execute only, so no file can be created in the folder.
        QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ExeOwner);
        // root ignores the mode bits and could still write there, so that case is skipped.
        const bool rootWrites = QFileInfo(path("ro")).isWritable() && ::geteuid() == 0;
        if (!rootWrites) {
            open("ro/b.htm", "b");
            prompts_->answerMessage(MsgResult::Ok);
            // Counted first, so the check below proves the failed copy started no program.
            const size_t before = processes_->started().size();
            form_->Action("FileTestItem")->trigger();
            QVERIFY(prompts_->asked().back().text.contains("ro"));
            QCOMPARE(processes_->started().size(), before);
        }
    }

    // RecordingDde answers only for the server names it is given and logs each call. The IE button
    // uses Execute with the quoted file path and runs two whole conversations; Netscape uses
    // Request with the URL over one conversation with two links.
    void browsersAnsweringDdeGetTheirRequests() {
        start();
        // "Netscape" in the program path sends the menu command to the Netscape server.
        SetupManager->SetProgPath("C:\\Program Files\\Netscape\\netscape.exe");
        open("a.htm", "a");
        const QString copy = path("~test.htm");
        {
            // Each double is scoped to its own block, so each log holds only that block's calls.
            platform::RecordingDde dde({"IExplore", "Netscape"});
            form_->Button("IETestButton")->click();
            QCOMPARE(
                dde.log(),
                QStringList({"Create", "Automatic", "OpenLink IExplore WWW_OpenURL",
                             "Execute \"" + copy + "\",,0xFFFFFFFF,0x3 wait", "Close", "Destroy",
                             "Create", "Automatic", "OpenLink IExplore WWW_Activate",
                             "Execute 0xFFFFFFFF,0x00000000 wait", "Close", "Destroy"}));
        }
        {
            // The menu command goes to Netscape when the program's name says so.
            platform::RecordingDde dde({"Netscape"});
            form_->Action("FileTestItem")->trigger();
            QCOMPARE(dde.log(), QStringList({"Create", "Automatic", "OpenLink Netscape WWW_OpenURL",
                                             "Request " + FileToURL(copy) + ",,0xFFFFFFFF,0x3",
                                             "Close", "OpenLink Netscape WWW_Activate",
                                             "Request 0xFFFFFFFF,0x00000000", "Close", "Destroy"}));
        }
        // Both browsers answered over DDE, so no process was started.
        QVERIFY(processes_->started().empty());
    }

    // With no DDE server answering, the command registered for the browser's class is run. Without
    // %1 the plain file path is appended; with %1 it is substituted in place, a quoted program
    // stays one argument, and "100%" is passed unchanged.
    void browsersNotAnsweringAreStartedFromTheirClass() {
        start();
        SetupManager->SetProgPath("IExplore");
        open("a.htm", "a");
        const QString copy = path("~test.htm");
        // Built with no server names, so every conversation finds nobody.
        platform::RecordingDde dde; // nobody answers, as on every Linux desktop
        TSettingsStore classes("Software\\Classes");
        classes.WriteString("htmlfile\\shell\\open\\command", "@", "iexplore.exe -nohome");
        form_->Action("FileTestItem")->trigger();
        QCOMPARE(lastStarted(), QStringList({"iexplore.exe", "-nohome", copy}));
        classes.WriteString("NetscapeMarkup\\shell\\open\\command", "@",
                            "\"/opt/net scape\" -url %1 100%");
        form_->Button("NSTestButton")->click();
        QCOMPARE(lastStarted(), QStringList({"/opt/net scape", "-url", copy, "100%"}));
        // A class naming the desktop's browser; without one, xdg-open.
        qputenv("XDG_DATA_HOME", files_.filePath("data").toUtf8());
        qputenv("XDG_DATA_DIRS", files_.filePath("none").toUtf8());
        qputenv("XDG_CONFIG_DIRS", files_.filePath("none").toUtf8());
        // The IE button now looks up the class named "Web"; with neither a class command nor a
        // desktop entry for it, xdg-open gets the copy's path.
        TSettingsStore(SettingsKeyPath()).WriteString("Settings", "IExploreRegistryKey", "Web");
        form_->Button("IETestButton")->click();
        QCOMPARE(lastStarted(), QStringList({"xdg-open", copy}));
        QDir().mkpath(files_.filePath("data/applications"));
        // %u is replaced by the copy's path and %i is dropped; the MIME cache maps text/html to
        // this entry.
        spit(files_.filePath("data/applications/web.desktop"),
             "[Desktop Entry]\nExec=webby --open=%u %i\n");
        spit(files_.filePath("data/applications/mimeinfo.cache"),
             "[MIME Cache]\ntext/html=web.desktop;\n");
        form_->Button("IETestButton")->click();
        QCOMPARE(lastStarted(), QStringList({"webby", "--open=" + copy}));
        // A registered command with no program starts nothing, and says so.
        classes.WriteString("Web\\shell\\open\\command", "@", "  ");
        const size_t before = processes_->started().size();
        prompts_->answerMessage(MsgResult::Ok);
        form_->Button("IETestButton")->click();
        QCOMPARE(prompts_->asked().back().text, QString("Error running   "));
        QCOMPARE(processes_->started().size(), before);
    }

    // A program text of blanks names no program: the file or address that would follow it
    // must never be started in its place.
    void aBlankProgramStartsNothing() {
        // Written before start() so the Tools menu holds the Blank tool when the window is built.
        TSettingsStore store(SettingsKeyPath());
        store.WriteInteger("Tools", "Count", 1);
        store.WriteString("Tools", "Title0", "Blank");
        store.WriteString("Tools", "Program0", "   ");
        store.WriteString("Tools", "Param0", "%f");
        start();
        SetupManager->SetProgPath("  ");
        open("a.htm", "a");
        // The same holds for the browser test and the last Tools entry, which is the Blank tool.
        for (QAction* run : {form_->Action("FileTestItem"), form_->ToolsMenu()->actions().last()}) {
            prompts_->answerMessage(MsgResult::Ok);
            run->trigger();
            QVERIFY(processes_->started().empty());
            QVERIFY(prompts_->asked().back().text.startsWith("Error running "));
        }
    }

    // The "Empty" tool has a title only, with no program.
    void toolsAreEditedListedAndRun() {
        TSettingsStore store(SettingsKeyPath());
        store.WriteInteger("Tools", "Count", 2);
        store.WriteString("Tools", "Title0", "Lint");
        store.WriteString("Tools", "Program0", "/opt/lint tool/lint -q");
        store.WriteString("Tools", "Param0", "%f");
        store.WriteString("Tools", "Title1", "Empty");
        start();
        // The tool entries are the actions after the ToolsSeparator action, in menu order.
        auto toolEntries = [this] {
            QStringList t;
            bool after = false;
            for (QAction* a : form_->ToolsMenu()->actions()) {
                if (after) t << a->text();
                if (a == form_->Action("ToolsSeparator")) after = true;
            }
            return t;
        };
        QCOMPARE(toolEntries(), QStringList({"Lint", "Empty"}));
        // Run with no document: no argument whatever the mode.
        form_->ToolsMenu()->actions().last()->trigger(); // empty program: nothing
        QVERIFY(processes_->started().empty());
        // Returns nullptr when no entry has the title "Lint".
        auto lint = [this] {
            for (QAction* a : form_->ToolsMenu()->actions())
                if (a->text() == u"Lint") return a;
            return static_cast<QAction*>(nullptr);
        };
        lint()->trigger();
        // With no document, %f adds no argument, and the program text is still split on blanks.
        QCOMPARE(lastStarted(), QStringList({"/opt/lint", "tool/lint", "-q"}));
        // The name's blank, semicolon, dollar sign and parentheses arrive as one argument,
        // unquoted and unexpanded, as the next comparison shows.
        open("my page;$(x).htm", "a");
        lint()->trigger();
        QCOMPARE(lastStarted(),
                 QStringList({"/opt/lint", "tool/lint", "-q", path("my page;$(x).htm")}));
        processes_->failWith(2);
        prompts_->answerMessage(MsgResult::Ok);
        lint()->trigger();
        // A tool's failure message ends with the code given to failWith.
        QCOMPARE(prompts_->asked().back().text, QString("Error running /opt/lint tool/lint -q: 2"));
        processes_->failWith(0);

        // The dialog drops the tool without a program; Add, Edit and Close write the list.
        QVERIFY(form_->Action("Tools2")->isEnabled());
        // Each then() handles the next dialog shown, in order; a dialog with no handler fails the
        // test.
        platform::ScriptedDialogs dialogs([](const QString& m) { QFAIL(qPrintable(m)); });
        dialogs
            .then([](QDialog& d) {
                auto& tools = static_cast<TToolsDlg&>(d);
                // QCOMPARE and QVERIFY leave their function with a plain return, so they sit in an
                // inner lambda while the handler itself returns an int.
                [&] { QCOMPARE(tools.ListBox1->count(), 1); }();
                // Add opens the first Tool Properties dialog, and Edit on row 0 opens the second;
                // the last two handlers answer those in that order.
                tools.AddButton->click();
                tools.ListBox1->setCurrentRow(0);
                tools.EditButton->click();
                tools.CloseButton->click();
                return tools.result();
            })
            .then([](QDialog& d) {
                auto& prop = static_cast<TToolPropDlg&>(d);
                // A new tool starts in the no-parameters mode.
                [&] { QVERIFY(prop.NoParamsRadio->isChecked()); }();
                prop.TitleEdit->setText("View");
                prop.ProgramEdit->setText("viewer");
                prop.WorkDirEdit->setText("/tmp");
                prop.CurrentFileURLRadio->setChecked(true);
                return int(QDialog::Accepted);
            })
            .then([](QDialog& d) {
                auto& prop = static_cast<TToolPropDlg&>(d);
                // The Lint tool's Param0 of "%f" shows as the current-file mode.
                [&] { QVERIFY(prop.CurrentFileRadio->isChecked()); }();
                prop.TitleEdit->setText("Lint 2");
                return int(QDialog::Accepted);
            });
        form_->Action("Tools2")->trigger();
        QCOMPARE(dialogs.shown(),
                 QStringList({"Tool Options", "Tool Properties", "Tool Properties"}));
        // The tool with no program was dropped, leaving two tools. The URL mode chosen for View is
        // stored as "%u".
        QCOMPARE(toolEntries(), QStringList({"Lint 2", "View"}));
        QCOMPARE(store.ReadInteger("Tools", "Count", -1), 2);
        QCOMPARE(store.ReadString("Tools", "Param1", ""), QString("%u"));
        // View runs in its working folder with the URL of the document that is still open.
        form_->ToolsMenu()->actions().last()->trigger();
        QCOMPARE(processes_->started().back().workDir, QString("/tmp"));
        QCOMPARE(lastStarted(), QStringList({"viewer", FileToURL(path("my page;$(x).htm"))}));
    }
};

QTEST_MAIN(BrowserTestTest)
#include "BrowserTestTest.moc"
