// Tools > HTML Page Builder through its menu item, the dialog double and the prompt double.

#include "WindowTestBase.h"
#include "app/FileNames.h"
#include "dialogs/PageWizDlg.h"
#include "fileio/FileSystem.h"
#include "platform/doubles/RecordingHelp.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <cerrno>

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

namespace {

// A disk that fills up as soon as anything is written.
class FullDisk : public qed::TQedFileSystem {
public:
    // The double is installed for exactly the object's lifetime, so a test makes writes fail only
    // inside the scope where it declares one.
    FullDisk() { qed::SetFileSystem(this); }
    ~FullDisk() override { qed::SetFileSystem(nullptr); }
    // Every write fails with ENOSPC and stores no byte; all other calls go to the base class.
    ssize_t Write(int, const void*, size_t) override {
        errno = ENOSPC;
        return -1;
    }
};

} // namespace

// Each test starts the wizard from the main window's HTMLPageBuilder1 action. prompts_ hands
// queued answers to messages and file dialogs in the order they are asked, and records each
// question.
class PageBuilderTest : public WindowTestBase {
    Q_OBJECT

    QTemporaryDir pages_;

    // The wizard, run by step; the pages start in their own folder.
    void run(std::function<int(TPageWizDlg&)> step) {
        // A path inside pages_ is remembered, so that file dialogs, and names typed without a
        // folder, start in pages_. The file "any" need not exist.
        RememberDialogFolder(pages_.filePath("any"));
        // dynamic_cast to a reference throws if some other dialog opens first, so the step only
        // ever works on the wizard.
        dialogs_->then([step](QDialog& d) { return step(dynamic_cast<TPageWizDlg&>(d)); });
        form_->Action("HTMLPageBuilder1")->trigger();
    }
    // Finish, pressed on the last page, the only page where it is enabled.
    static void finish(TPageWizDlg& w) {
        // The loop ends on the sixth page, the first where Next is disabled. Finish is then
        // clicked once, whatever that leads to.
        while (w.NextButton->isEnabled())
            w.NextButton->click();
        w.FinishButton->click();
    }
    // Gives the texts of the recorded prompts from index from onward, so a test compares whole
    // sequences.
    QStringList messages(std::size_t from = 0) const {
        QStringList out;
        for (std::size_t k = from; k < prompts_->asked().size(); ++k)
            out << prompts_->asked()[k].text;
        return out;
    }
    QStringList pageFiles() const { return QDir(pages_.path()).entryList(QDir::Files); }

private slots:
    void init() { startWindow(); }
    // pages_ lives as long as the test object, so its files are removed after each test to keep
    // pageFiles() empty at the start of the next.
    void cleanup() {
        stopWindow();
        for (const QString& f : pageFiles())
            QFile::remove(pages_.filePath(f));
    }

    void sixPagesWithTheirCounterAndButtons() {
        platform::RecordingHelp help;
        run([&](TPageWizDlg& w) {
            // Wrapped so that a failed check returns from the lambda and not from the step, which
            // must return an int.
            [&] {
                QCOMPARE(w.windowTitle(), QString("HTML Page Builder"));
                // These are the expected counter and button states for each page. After each check
                // the loop presses Next, and the sixth press, on the last page, leaves it there.
                struct State {
                    const char* label;
                    bool prev, next, finish;
                } states[] = {{"1 of 6", false, true, false}, {"2 of 6", true, true, false},
                              {"3 of 6", true, true, false},  {"4 of 6", true, true, false},
                              {"5 of 6", true, true, false},  {"6 of 6", true, false, true}};
                for (const State& s : states) {
                    QCOMPARE(w.PageNumLabel->text(), QString(s.label));
                    QCOMPARE(w.PrevButton->isEnabled(), s.prev);
                    QCOMPARE(w.NextButton->isEnabled(), s.next);
                    QCOMPARE(w.FinishButton->isEnabled(), s.finish);
                    w.NextButtonClick(); // never beyond the last page
                }
                QCOMPARE(w.PageNumLabel->text(), QString("6 of 6"));
                // From page 6, five Prev presses reach page 1 and the other two leave it there.
                for (int k = 0; k < 7; ++k)
                    w.PrevButtonClick(); // never before the first
                QCOMPARE(w.PageNumLabel->text(), QString("1 of 6"));
                QVERIFY(w.FinishButton->isDefault());
                QVERIFY(w.TitleEdit->text().isEmpty() && w.SaveBrowseEdit->text().isEmpty());
                QVERIFY(w.HRAfterHeadingsCheck->isChecked());
                QVERIFY(!w.CenterCheck->isChecked() && !w.CenterImageCheck->isChecked() &&
                        !w.CenterParagraphCheck->isChecked());
                // BitBtn1 asks for help, which help records as the single topic request.
                w.BitBtn1->click();
            }();
            // Cancelling with a title typed writes no file and opens no document.
            w.TitleEdit->setText("Mine");
            w.CancelButton->click();
            return w.result();
        });
        QCOMPARE(help.requests, QStringList{"topic quillant32 page_builder"});
        QCOMPARE(pageFiles(), QStringList());
        QVERIFY(form_->Documents().isEmpty());
    }

    // Enter presses the focused button: it moves on from the first page, where the focus
    // starts on Next, and Enter on Cancel cancels rather than finishing.
    void enterPressesTheFocusedButton() {
        // Built directly, without the main window's action, with UTF-8 and pages_ as its folder.
        TPageWizDlg w(qed::TQedEncoding::Utf8, pages_.path());
        w.show();
        // keyClick sends Return to the given button, here Next, which holds the focus on the first
        // page.
        QTest::keyClick(w.NextButton, Qt::Key_Return);
        QCOMPARE(w.PageNumLabel->text(), QString("2 of 6"));
        QTest::keyClick(w.PrevButton, Qt::Key_Return);
        QCOMPARE(w.PageNumLabel->text(), QString("1 of 6"));
        w.TitleEdit->setText("T");
        while (w.NextButton->isEnabled())
            w.NextButton->click();
        w.SaveBrowseEdit->setText("mine.htm");
        // Cancel handles Return even though Finish is the default button and the title and file
        // name are filled. Nothing is written and no prompt appears.
        QTest::keyClick(w.CancelButton, Qt::Key_Return);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(pageFiles(), QStringList());
        QVERIFY(prompts_->asked().empty());
    }

    void finishWritesReportsAndOpensThePage() {
        // A typed name without a folder goes where the file dialogs open.
        const QString name = pages_.filePath("mine.htm");
        // This Ok dismisses the confirmation message.
        prompts_->answerMessage(MsgResult::Ok);
        run([](TPageWizDlg& w) {
            w.TitleEdit->setText("My Page");
            w.ParagraphMemo->setPlainText("Hello");
            w.LinkDescEdit[0]->setText("Home");
            w.LinkURLEdit[0]->setText("http://example.org/");
            w.SaveBrowseEdit->setText("mine.htm");
            finish(w);
            return w.result();
        });
        QCOMPARE(messages(), QStringList{"Your Home Page has been saved in the file " + name});
        QCOMPARE(prompts_->asked()[0].kind, MsgKind::Information);
        const QByteArray page = slurp(name);
        // The page is written with CRLF line ends, 27 of them for these fields.
        QCOMPARE(page.count("\r\n"), 27);
        QVERIFY(page.startsWith("<HTML>\r\n<HEAD>\r\n"));
        QVERIFY(page.contains("\r\n<TITLE>My Page</TITLE>\r\n"));
        QVERIFY(page.contains("\r\nHello\r\n"));
        QCOMPARE(form_->Documents().size(), 1);
        // The written page opens as the one document, captioned with its full path. Its text
        // matches the file with each CRLF turned into LF.
        TMDIChild* doc = form_->ActiveDocument();
        QCOMPARE(doc->Caption(), name);
        QCOMPARE(QByteArray::fromStdString(textOf(doc)),
                 QByteArray(page).replace("\r\n", "\n"));
    }

    void aMissingNameOrTitleWritesNothing() {
        prompts_->answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok);
        run([](TPageWizDlg& w) {
            w.TitleEdit->setText("Mine");
            // The first Finish has a title but no file name. The second has a file name but the
            // title was cleared, so each refusal is shown once, in that order, as an error.
            finish(w);
            w.TitleEdit->clear();
            w.SaveBrowseEdit->setText("mine.htm");
            finish(w);
            // No file was saved: SavedFileName stays empty and result() is still 0.
            [&] { QVERIFY(w.SavedFileName.isEmpty() && w.result() == 0); }();
            return int(QDialog::Rejected);
        });
        QCOMPARE(messages(),
                 (QStringList{"You must specify a file name.", "You must specify a title."}));
        for (const auto& q : prompts_->asked())
            QCOMPARE(q.kind, MsgKind::Error);
        QCOMPARE(pageFiles(), QStringList());
        QVERIFY(form_->Documents().isEmpty());
    }

    void aTypedNameThatExistsIsReplacedOnlyWhenTheUserSays() {
        const QString name = pages_.filePath("index.htm");
        spit(name, "old\r\n");
        const QString question = name + " exists.  Overwrite?";
        // The answers are No, then Yes, then Ok. The first Finish stops at the overwrite question;
        // the second overwrites the file and its confirmation is dismissed.
        prompts_->answerMessage(MsgResult::No)
            .answerMessage(MsgResult::Yes)
            .answerMessage(MsgResult::Ok);
        run([&](TPageWizDlg& w) {
            w.TitleEdit->setText("T");
            w.SaveBrowseEdit->setText(name);
            finish(w);
            [&] {
                // After No, no result is set and the old content is untouched.
                QCOMPARE(w.result(), 0);
                QCOMPARE(slurp(name), QByteArray("old\r\n"));
            }();
            finish(w);
            return w.result();
        });
        QCOMPARE(messages(), (QStringList{question, question,
                                          "Your Home Page has been saved in the file " + name}));
        // The overwrite question offers Yes and No. The folder ends with index.htm alone, now
        // holding the page.
        QCOMPARE(prompts_->asked()[0].buttons, MsgButtons::YesNo);
        QVERIFY(slurp(name).startsWith("<HTML>\r\n"));
        QCOMPARE(pageFiles(), QStringList{"index.htm"});
    }

    void aFailedWriteIsReportedAndKeepsTheOldFile() {
        const QString name = pages_.filePath("index.htm");
        spit(name, "old\r\n");
        // Yes answers the overwrite question and Ok dismisses the error.
        prompts_->answerMessage(MsgResult::Yes).answerMessage(MsgResult::Ok);
        run([&](TPageWizDlg& w) {
            w.TitleEdit->setText("T");
            w.SaveBrowseEdit->setText("index.htm");
            // Declared just before Finish so that only the page write fails. It is destroyed,
            // uninstalling itself, when the step returns.
            FullDisk full;
            finish(w);
            return int(QDialog::Rejected);
        });
        // The second prompt is an error naming the full path, even though only "index.htm" was
        // typed. index.htm keeps its old content and no other file is left behind.
        QCOMPARE(prompts_->asked().size(), std::size_t(2));
        QCOMPARE(prompts_->asked()[1].kind, MsgKind::Error);
        QVERIFY(prompts_->asked()[1].text.contains(name));
        QCOMPARE(slurp(name), QByteArray("old\r\n"));
        QCOMPARE(pageFiles(), QStringList{"index.htm"});
        QVERIFY(form_->Documents().isEmpty());
    }

    void theBrowseButtonsFillTheirFields() {
        const QString chosen = pages_.filePath("Page.HTM");
        spit(chosen, "old");
        // The save dialog asks about an existing file once; Finish does not ask again.
        prompts_->answerFile(chosen)
            .answerMessage(MsgResult::Yes)
            .answerFile(QString("/pictures/Logo.GIF"))
            .answerMessage(MsgResult::Ok);
        // Answers are taken in order: the save dialog gets chosen, its overwrite question gets
        // Yes, the image dialog gets a file in another folder, and the confirmation gets Ok.
        run([&](TPageWizDlg& w) {
            w.TitleEdit->setText("T");
            w.SaveBrowseButton->click();
            w.ImageBrowseButton->click();
            [&] {
                QCOMPARE(w.SaveBrowseEdit->text(), chosen);
                // The image field keeps only the file name and drops its folder.
                QCOMPARE(w.ImageFileNameEdit->text(), QString("Logo.GIF"));
            }();
            finish(w);
            return w.result();
        });
        const auto& asked = prompts_->asked();
        // Four prompts in all, so Finish did not repeat the overwrite question for the browsed
        // file.
        QCOMPARE(asked.size(), std::size_t(4));
        QCOMPARE(asked[0].caption, QString("Home Page Filename"));
        // The save dialog suggests HOMEPAGE.HTM in pages_. The image dialog gets its filter as
        // description and pattern pairs joined by '|'.
        QCOMPARE(asked[0].initial, QString("HOMEPAGE.HTM"));
        QCOMPARE(asked[0].folder, pages_.path());
        QCOMPARE(asked[1].text, chosen + " exists.  Overwrite?");
        QCOMPARE(asked[2].caption, QString("Select Image"));
        QCOMPARE(asked[2].text, QString("GIF Files (*.gif)|*.gif|JPEG Files (*.jpg)|*.jpg|All "
                                        "files (*.*)|*.*"));
        // The page goes to the chosen file, with the bare image name as its source.
        QVERIFY(slurp(chosen).contains("\r\n<IMG SRC=\"Logo.GIF\">\r\n"));
    }
};

QTEST_MAIN(PageBuilderTest)
#include "PageBuilderTest.moc"
