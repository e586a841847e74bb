// Multi-File Search and Replace from the main window: the dialog's checks, the run over the
// chosen files, the results and Open Selected.

#include "document/MultiFileSearch.h"
#include "WindowTestBase.h"
#include "app/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using platform::MsgKind;
using platform::MsgResult;

namespace {

// Reads a whole file for comparison. A file that cannot be opened yields the marker "<missing>",
// so a content check fails with a readable value instead of matching an empty file.
QByteArray bytesOf(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Truncates, so a rewrite replaces earlier content. A failed open is recorded by QVERIFY, which
// returns only from this helper, so the calling test carries on.
void write(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives the list's row texts from top to bottom, so a whole list, order included, is compared in
// one QCOMPARE.
QStringList itemsOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Each test drives the dialogs through the main window's MFFR1 action. Each handler queued on
// dialogs_ receives the next modal dialog, first the search dialog and then the results dialog,
// and returns the code that dialog ends with.
class MultiFileSearchTest : public WindowTestBase {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> files_; // fresh for each test

    // Each test's files live in their own temporary folder, made in init.
    QString folder() const { return files_->path(); }
    QString path(const QString& name) const { return QDir(folder()).filePath(name); }

    // The folder the dialog shows when opened, closed at once.
    QString folderShownOnOpening() {
        QString shown;
        // The handler is queued before the action fires because the dialog runs modally inside
        // trigger(). Rejecting it leaves every file alone.
        dialogs_->then([&](QDialog& d) {
            shown = static_cast<TMFSRDlg&>(d).Directory();
            return int(QDialog::Rejected);
        });
        form_->Action("MFFR1")->trigger();
        return shown;
    }

private slots:
    // The folder is made before the window starts. If it cannot be made, QVERIFY ends init and the
    // test function is skipped.
    void init() {
        files_ = std::make_unique<QTemporaryDir>();
        QVERIFY(files_->isValid());
        startWindow();
    }
    void cleanup() { stopWindow(); }

    // First of all: the folder last used is kept for the rest of the program's run.
    void opensAtFirstInTheActiveDocumentsFolder() {
        // Declared first so it runs before any test that sets a folder in the dialog. Once a
        // folder has been used, the dialog opens there rather than in the active document's
        // folder.
        write(path("page.htm"), "x");
        QVERIFY(form_->OpenDocument(path("page.htm"), false));
        QCOMPARE(folderShownOnOpening(), folder());
    }

    void checksThenReplacesAndOpensSelected() {
        write(path("a.htm"), "x\nx\nx");
        write(path("b.html"), "none\n");
        write(path("c.txt"), "x");
        QStringList results;
        dialogs_
            ->then([&](QDialog& d) {
                auto& dlg = static_cast<TMFSRDlg&>(d);
                dlg.SetDirectory(folder());
                // The checks are wrapped in a lambda because QCOMPARE returns on failure, which a
                // handler that must return an int cannot do. A failure here ends only the lambda.
                [&] {
                    // The default mask lists a.htm and b.html but not c.txt. The typed mask
                    // "*.TXT" matches c.txt despite the case difference, and choosing the first
                    // entry brings the default list back.
                    QCOMPARE(itemsOf(dlg.FileListBox1), (QStringList{"a.htm", "b.html"}));
                    dlg.Mask->setEditText("*.TXT");
                    QCOMPARE(itemsOf(dlg.FileListBox1), QStringList{"c.txt"});
                    dlg.Mask->setCurrentIndex(0);
                    QCOMPARE(itemsOf(dlg.FileListBox1), (QStringList{"a.htm", "b.html"}));
                }();
                // One Ok answers each of the two refusals below, taken in order.
                prompts_->answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok);
                dlg.FindEdit->setText("x");
                dlg.OKButtonClick(); // nothing selected
                dlg.SelectAllButtonClick();
                dlg.FindEdit->clear();
                // Files are now selected but the find text is empty, so the second message appears
                // and the dialog is not accepted.
                dlg.OKButtonClick(); // nothing to find
                [&] { QVERIFY(dlg.result() != QDialog::Accepted); }();
                // An upper-case "X" still finds the three lower-case x in a.htm, and each becomes
                // "xx".
                dlg.FindEdit->setText("X");
                dlg.ReplaceEdit->setText("xx");
                dlg.OKButtonClick();
                return dlg.result();
            })
            .then([&](QDialog& d) {
                auto& res = static_cast<TMFSRResultsDlg&>(d);
                results = itemsOf(res.ListBox1);
                // The first click opens nothing because no row is current. Row 0 is a.htm, so the
                // second click opens that file as the only document.
                res.Button2Click(); // no line selected: nothing opens
                res.ListBox1->setCurrentRow(0);
                res.Button2Click();
                return int(QDialog::Accepted);
            });
        form_->Action("MFFR1")->trigger();

        // Exactly the two refusals were shown. Every listed file gets a result line, zero
        // included, while c.txt, outside the mask, is neither listed nor changed.
        QCOMPARE(prompts_->asked().size(), std::size_t(2));
        QCOMPARE(prompts_->asked()[0].text, QString("No files selected."));
        QCOMPARE(prompts_->asked()[1].text, QString("Nothing to find."));
        QCOMPARE(results, (QStringList{"3 replacements: " + path("a.htm"),
                                       "0 replacements: " + path("b.html")}));
        QCOMPARE(bytesOf(path("a.htm")), QByteArray("xx\nxx\nxx"));
        QCOMPARE(bytesOf(path("b.html")), QByteArray("none\n"));
        QCOMPARE(bytesOf(path("c.txt")), QByteArray("x"));
        QCOMPARE(form_->Documents().size(), 1);
        QCOMPARE(form_->ActiveDocument()->Caption(), path("a.htm"));
    }

    void unreadableFileStopsTheRunAndShowsResultsSoFar() {
        for (const char* n : {"1.htm", "2.htm", "3.htm"})
            write(path(n), "old");
        QStringList results;
        dialogs_
            ->then([&](QDialog& d) {
                auto& dlg = static_cast<TMFSRDlg&>(d);
                dlg.SetDirectory(folder());
                dlg.SelectAllButtonClick();
                dlg.FindEdit->setText("old");
                dlg.ReplaceEdit->setText("new");
                // The file is removed after Select All listed it, so the run only meets the loss
                // when it tries to read it.
                QFile::remove(path("2.htm")); // gone after it was listed
                // Accepting from the handler is enough for the run to go over the selected files
                // and show the results dialog.
                return int(QDialog::Accepted);
            })
            .then([&](QDialog& d) {
                results = itemsOf(static_cast<TMFSRResultsDlg&>(d).ListBox1);
                return int(QDialog::Accepted);
            });
        // This Ok dismisses the single error message the run shows.
        prompts_->answerMessage(MsgResult::Ok);
        form_->Action("MFFR1")->trigger();

        // The error names 2.htm. 1.htm was already replaced and is listed, while 3.htm is left as
        // it was. The folder, hidden entries included, holds no other file.
        QCOMPARE(prompts_->asked().size(), std::size_t(1));
        QCOMPARE(prompts_->asked()[0].kind, MsgKind::Error);
        QVERIFY2(prompts_->asked()[0].text.contains(path("2.htm")),
                 qPrintable(prompts_->asked()[0].text));
        QCOMPARE(results, QStringList{"1 replacements: " + path("1.htm")});
        QCOMPARE(bytesOf(path("1.htm")), QByteArray("new"));
        QCOMPARE(bytesOf(path("3.htm")), QByteArray("old"));
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"1.htm", "3.htm"}));
    }

    void fileThatDoesNotTellTakesTheDefaultEncoding() {
        // Plain ASCII says nothing of its encoding: as in a document window, the setting decides.
        TSettingsStore(SettingsKeyPath())
            .WriteString("Settings", "DefaultEncoding", "Windows-1252");
        // ascii.htm has only ASCII bytes, so the stored Windows-1252 decides and the replacement's
        // non-ASCII character is written as one byte. utf8.htm already holds a UTF-8 sequence, so
        // both of its matches are written in UTF-8.
        write(path("ascii.htm"), "cafe\n");
        write(path("utf8.htm"), "caf\xC3\xA9 cafe\n");
        dialogs_
            ->then([&](QDialog& d) {
                auto& dlg = static_cast<TMFSRDlg&>(d);
                dlg.SetDirectory(folder());
                dlg.SelectAllButtonClick();
                dlg.FindEdit->setText("cafe");
                dlg.ReplaceEdit->setText(QString::fromUtf8("caf\xC3\xA9"));
                return int(QDialog::Accepted);
            })
            .then([](QDialog&) { return int(QDialog::Accepted); });
        form_->Action("MFFR1")->trigger();
        QCOMPARE(bytesOf(path("ascii.htm")), QByteArray("caf\xE9\n"));
        QCOMPARE(bytesOf(path("utf8.htm")), QByteArray("caf\xC3\xA9 caf\xC3\xA9\n"));
    }

    void longFolderDoesNotWidenTheDialog() {
        // Twelve copies of a 33-character segment add 396 characters to the path.
        const QString deep = folder() + QString("/a folder with a rather long name").repeated(12);
        TMFSRDlg shallow(folder());
        const int width = shallow.width();
        // The starting width must stay below 800, so that a dialog stretched by the long path
        // would end up at a different width.
        QVERIFY(width < 800);
        TMFSRDlg opened(deep); // opening in it
        QCOMPARE(opened.width(), width);
        shallow.show();
        shallow.SetDirectory(deep); // browsing to it
        // Posted events are delivered before measuring, so any layout change that SetDirectory
        // queued has taken effect.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(shallow.width(), width);
        // The label and its tooltip both hold the whole path, unshortened.
        QCOMPARE(shallow.DirLabel->text(), deep);
        QCOMPARE(shallow.DirLabel->toolTip(), deep);
    }

    void opensInTheFolderLastUsed() {
        // A cancelled dialog still keeps the folder it was set to, and the second opening shows
        // it.
        dialogs_->then([&](QDialog& d) {
            static_cast<TMFSRDlg&>(d).SetDirectory(folder());
            return int(QDialog::Rejected);
        });
        form_->Action("MFFR1")->trigger();
        QCOMPARE(folderShownOnOpening(), folder());
    }
};

QTEST_MAIN(MultiFileSearchTest)
#include "MultiFileSearchTest.moc"
