// Multi-File Search and Replace beside open documents: Browse through the folder browser, and
// open windows of changed files reading them again so that Save keeps the replacements.

#include "WindowTestBase.h"
#include "document/MultiFileSearch.h"
#include "document/ReloadChanged.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

// Fixture for the multi-file replace tests: init gives each test, and each data row, a fresh
// temporary folder and a started window, and cleanup stops the window again.
class ReloadAfterReplaceTest : public WindowTestBase {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> files_;

    // Joins a file name onto the temporary folder, so it is only valid after init has created
    // files_.
    QString path(const QString& name) const { return QDir(files_->path()).filePath(name); }

    // Replaces find by replace in every file of the folder, results closed.
    void replaceInFolder(const QString& find, const QString& replace) {
        // Queued answers are taken in the order dialogs appear: the first fills in the search
        // dialog, and the second accepts the next dialog shown. The lambda captures find and
        // replace by reference; it runs while the action below is triggered, before this function
        // returns.
        dialogs_
            ->then([&](QDialog& d) {
                auto& dlg = static_cast<TMFSRDlg&>(d);
                dlg.SetDirectory(files_->path());
                // Selecting every listed file is what makes the search cover the whole folder
                // rather than no file.
                dlg.SelectAllButtonClick();
                dlg.FindEdit->setText(find);
                dlg.ReplaceEdit->setText(replace);
                return int(QDialog::Accepted);
            })
            .then([](QDialog&) { return int(QDialog::Accepted); });
        form_->Action("MFFR1")->trigger();
    }

    TMDIChild* open(const QString& name) { return form_->OpenDocument(name, false); }

private slots:
    void init() {
        // A new folder for each test, made before startWindow, so files written by one test row
        // never show up in the next row's folder list.
        files_ = std::make_unique<QTemporaryDir>();
        QVERIFY(files_->isValid());
        startWindow();
    }
    void cleanup() { stopWindow(); }

    void browseGoesThroughTheFolderBrowser() {
        const QString sub = path("Sub Folder");
        QVERIFY(QDir().mkpath(sub));
        spit(QDir(sub).filePath("page.htm"), "x");
        QString shown;
        QStringList listed;
        // Folder prompts are answered in order: the first Browse gets no folder, as if cancelled,
        // and the second gets sub.
        prompts_->answerFolder(std::nullopt).answerFolder(sub);
        dialogs_->then([&](QDialog& d) {
            auto& dlg = static_cast<TMFSRDlg&>(d);
            dlg.SetDirectory(files_->path());
            dlg.BrowseButton->click(); // cancelled: the folder stays
            dlg.BrowseButton->click();
            shown = dlg.DirLabel->text();
            for (int i = 0; i < dlg.FileListBox1->count(); ++i)
                listed << dlg.FileListBox1->item(i)->text();
            return int(QDialog::Rejected);
        });
        form_->Action("MFFR1")->trigger();
        QCOMPARE(prompts_->asked().size(), std::size_t(2));
        QCOMPARE(prompts_->asked()[0].sort, platform::ScriptedPrompts::Asked::Sort::Folder);
        QCOMPARE(prompts_->asked()[0].caption, QString("Select Directory"));
        // The folder prompt starts from the directory set on the dialog before Browse.
        QCOMPARE(prompts_->asked()[0].folder, files_->path());
        QCOMPARE(shown, sub);
        // The file list follows the folder that was chosen, so only the file in sub is listed.
        QCOMPARE(listed, QStringList{"page.htm"});
    }

    void unmodifiedWindowReadsTheChangedFileAgain() {
        spit(path("a.htm"), "one\r\ntwo old\r\nthree\r\nfour\r\n");
        spit(path("b.htm"), "nothing here\r\n");
        TMDIChild* b = open(path("b.htm"));
        TMDIChild* a = open(path("a.htm"));
        a->Editor().SetCaretPosition(3, 4);
        replaceInFolder("old", "new");
        // The file had CR LF line ends; the window holds its lines with LF after reading the file
        // again, with old replaced by new.
        QCOMPARE(textOf(a), std::string("one\ntwo new\nthree\nfour\n"));
        QVERIFY(!a->Editor().Modified());
        QCOMPARE(caretOf(a->Editor()), std::make_pair(3, 4));
        // b.htm had no match, so its window stays as opened.
        QCOMPARE(textOf(b), std::string("nothing here\n"));
        // Save writes the window's text, which now holds the replacement.
        a->Editor().SetCaretPosition(1, 1);
        a->Editor().InsertString("+");
        QVERIFY(a->SaveDocument());
        // Save writes CR LF again, as in the file that was read.
        QCOMPARE(slurp(path("a.htm")), QByteArray("+one\r\ntwo new\r\nthree\r\nfour\r\n"));
        // No question was asked, since the window held no unsaved changes.
        QVERIFY(prompts_->asked().empty());
    }

    // Each row gives the answer to the reload question, the window text that should follow, and
    // whether the window should still count as modified.
    void modifiedWindowAsksWhetherToReload_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modified");
        QTest::newRow("Yes reloads") << int(MsgResult::Yes) << "new\n" << false;
        // No keeps the unsaved "mine " prefix together with the old text, and the window stays
        // modified.
        QTest::newRow("No keeps the window's text") << int(MsgResult::No) << "mine old\n" << true;
    }

    void modifiedWindowAsksWhetherToReload() {
        QFETCH(int, answer);
        QFETCH(QString, text);
        QFETCH(bool, modified);
        spit(path("a.htm"), "old\n");
        TMDIChild* a = open(path("a.htm"));
        a->Editor().InsertString("mine ");
        prompts_->answerMessage(MsgResult(answer));
        replaceInFolder("old", "new");
        // Exactly one question, for the single modified window among the changed files.
        QCOMPARE(prompts_->asked().size(), std::size_t(1));
        const auto& q = prompts_->asked()[0];
        QCOMPARE(q.buttons, MsgButtons::YesNoDefaultNo);
        QCOMPARE(q.kind, MsgKind::Confirmation);
        QVERIFY2(q.text.startsWith('"' + path("a.htm") + '"'), qPrintable(q.text));
        QVERIFY2(q.text.contains("lose this window's changes"), qPrintable(q.text));
        QCOMPARE(QString::fromStdString(textOf(a)), text);
        QCOMPARE(a->Editor().Modified(), modified);
        // The file on disk holds the replacement whatever the answer; only the window's text
        // depends on it.
        QCOMPARE(slurp(path("a.htm")), QByteArray("new\n"));
    }

    void changedFilesAreThoseWithReplacements() {
        // Only lines with a count above zero name a changed file. The path is everything after the
        // colon and space, so a path with a space stays whole, a count of 12 still counts, and a
        // line without that form gives no path.
        QCOMPARE(ChangedFilesOfRun({"3 replacements: /s/a b.htm", "0 replacements: /s/c.htm",
                                    "12 replacements: /s/d.htm", "no line"}),
                 (QStringList{"/s/a b.htm", "/s/d.htm"}));
    }
};

QTEST_MAIN(ReloadAfterReplaceTest)
#include "ReloadAfterReplaceTest.moc"
