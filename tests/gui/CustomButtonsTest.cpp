// The custom button bar: CUSTOM.HTB at start-up (whole, damaged, too long), the buttons'
// clicks and Repeat Last Markup, the popup, the two dialogs and saving (a read-only folder
// included).

#include "WindowTestBase.h"
#include "app/CustomButtonBar.h"
#include "app/CustomButtonDialogs.h"
#include "app/CustomButtonFile.h"
#include "editor/qt/QedEditorWidget.h"
#include "fileio/FileSystem.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolTip>
#include <fcntl.h>
#include <unistd.h>

using platform::MsgKind;
using platform::MsgResult;

namespace {

using Records = std::vector<TCustomButtonRecord>;

// The list's texts in row order.
QStringList itemsOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The same serializer the application writes with, so expected file contents match it byte for
// byte.
QByteArray bytesOf(const Records& records) {
    return QByteArray::fromStdString(SerializeCustomButtons(records));
}

// No file can be made in one folder, whoever asks (a mode would not stop root).
class ReadOnlyFolder : public qed::TQedFileSystem {
public:
    // Installs itself as the file-system hook for its whole lifetime; the destructor puts the
    // default back.
    explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
        qed::SetFileSystem(this);
    }
    ~ReadOnlyFolder() override { qed::SetFileSystem(nullptr); }
    // A create whose path starts with the folder text fails with EACCES; every other open passes
    // through to the base class.
    int Open(const std::string& path, int flags, mode_t mode) override {
        if ((flags & O_CREAT) && path.rfind(folder_, 0) == 0) {
            errno = EACCES;
            return -1;
        }
        return TQedFileSystem::Open(path, flags, mode);
    }

private:
    std::string folder_;
};

} // namespace

// Uses form_, prompts_, dialogs_ and config_ from WindowTestBase; the button file lives in a
// working folder under config_.
class CustomButtonsTest : public WindowTestBase {
    Q_OBJECT

    QString workDir() const { return config_.filePath("quillant32"); }
    // The single file the bar is loaded from at start-up and saved to.
    QString fileName() const { return config_.filePath("quillant32/CUSTOM.HTB"); }
    TCustomButtonBar& bar() { return *form_->CustomButtonBar(); }
    // Button texts in bar order, ampersands and empty captions kept.
    QStringList captions() {
        QStringList out;
        for (TCustButton* b : bar().Buttons())
            out << b->text();
        return out;
    }
    // The main window with start-up's messages answered: the prompts exist before it does.
    void startAnswering(int messages) {
        // Start-up reports loading problems while the window is being built, so the answers must
        // be queued before TMainForm exists.
        useTemporarySettings(config_);
        prompts_ = std::make_unique<platform::ScriptedPrompts>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
        dialogs_ = std::make_unique<platform::ScriptedDialogs>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
        for (int i = 0; i < messages; ++i)
            prompts_->answerMessage(MsgResult::Ok);
        form_ = std::make_unique<TMainForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    // Options > Custom Buttons... with step working in the dialog.
    void customButtonsDialog(std::function<void(TCustomButtonRemoveDlg&)> step) {
        // Every Custom Buttons dialog opened this way is accepted after the step has run.
        dialogs_->then([step](QDialog& d) {
            step(static_cast<TCustomButtonRemoveDlg&>(d));
            return int(QDialog::Accepted);
        });
        form_->Action("CustomButtons1")->trigger();
    }
    void pressKey(TMDIChild* doc, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        // Focus first, so the key reaches the editor and the window's shortcuts.
        doc->EditorWidget()->setFocus();
        QTest::keyClick(doc->EditorWidget(), key, mods);
    }

private slots:
    // One test leaves a folder where the file should be; removing both gives every slot a start
    // with no file at all.
    void init() {
        QDir().mkpath(workDir());
        QFile::remove(fileName());
        QDir().rmdir(fileName());
    }
    void cleanup() { stopWindow(); }

    // Buttons are 96 by 21 at x 2, one every 23 pixels, so the third sits at y 46 in a bar 100
    // wide.
    void theFileGivesTheButtonsInOrderAndPlace() {
        spit(fileName(),
             bytesOf({{"Tbl", "<TABLE>", ""}, {"", "<!-- -->", ""}, {"B", "<B>", "</B>"}}));
        startWindow();
        const QList<TCustButton*> buttons = bar().Buttons();
        QCOMPARE(captions(), (QStringList{"Tbl", "", "B"}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(buttons[i]->objectName(), QString("CustomButton%1").arg(i + 1));
            QCOMPARE(buttons[i]->geometry(), QRect(2, i * 23, 96, 21));
        }
        QCOMPARE(bar().width(), 100);
        // 7 is the length of "<TABLE>".
        QCOMPARE(buttons[0]->BeforeLen(), 7);
        QCOMPARE(buttons[0]->AfterLen(), 0);
        QCOMPARE(form_->FindCustomButton("CustomButton3"), buttons[2]);
        // The buttons belong to the bar, so only FindCustomButton finds them.
        QVERIFY(!form_->FindComponent("CustomButton3")); // the bar's, not the window's
        // Shown or hidden by the Options toggle, stored at once.
        QVERIFY(form_->CustomButtonDock()->isHidden());
        form_->Action("CustomToolBar1")->trigger();
        QVERIFY(!form_->CustomButtonDock()->isHidden());
    }

    void clicksWrapTheSelectionOrInsertTheOpeningText() {
        spit(fileName(), bytesOf({{"B", "<B>", "</B>"},
                                  {"Tbl", "<TABLE>\r\n", ""},
                                  {"End", "", "</DIV>"},
                                  {"UL", "<UL>\r\n<LI>", "\r\n</UL>"}}));
        startWindow();
        const QList<TCustButton*> b = bar().Buttons();
        TMDIChild* doc = newDocument("Hello");
        // With all of "Hello" selected, the click wraps it in the opening and closing texts.
        doc->Editor().SelectAll(true);
        b[0]->click();
        QCOMPARE(textOf(doc), std::string("<B>Hello</B>"));
        QCOMPARE(form_->LastMarkupControl(), b[0]);
        // Ctrl+Y clicks the button again: no selection now, so the caret lands between.
        pressKey(doc, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClicks(doc->EditorWidget(), "x");
        QCOMPARE(textOf(doc), std::string("<B>Hello</B><B>x</B>"));
        // Only a closing text: nothing goes in, yet it is what Ctrl+Y repeats.
        b[2]->click();
        QCOMPARE(form_->LastMarkupControl(), b[2]);
        pressKey(doc, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(textOf(doc), std::string("<B>Hello</B><B>x</B>"));
        // An opening text alone, line break included.
        doc->Editor().SelectAll(true);
        doc->Editor().DeleteSelection();
        // The record's CRLF arrives in the editor as a single newline.
        b[1]->click();
        QCOMPARE(textOf(doc), std::string("<TABLE>\n"));
        pressKey(doc, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(textOf(doc), std::string("<TABLE>\n<TABLE>\n"));
        // Both texts over lines, the tag case applying as to any markup.
        doc->Editor().SelectAll(true);
        doc->Editor().DeleteSelection();
        b[3]->click();
        QCOMPARE(textOf(doc), std::string("<UL>\n<LI>\n</UL>"));
        // Without a document nothing happens and the repeat target stays.
        doc->CloseWithoutAsking();
        QCoreApplication::processEvents();
        b[0]->click();
        QCOMPARE(form_->LastMarkupControl(), b[3]);
    }

    // The caption keeps its ampersand as text, so Alt+X neither clicks the button nor types into
    // the document.
    void aCaptionsAmpersandTakesNoAltKey() {
        spit(fileName(), bytesOf({{"&Xtra", "<X>", ""}}));
        startWindow();
        form_->Action("CustomToolBar1")->trigger();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        TMDIChild* doc = newDocument();
        pressKey(doc, Qt::Key_X, Qt::AltModifier);
        QTest::qWait(250); // a button's key clicks it after a moment
        QCOMPARE(textOf(doc), std::string());
        QCOMPARE(bar().Buttons()[0]->text(), QString("&Xtra"));
    }

    // The tip is HTML; parsing it back and comparing the plain text shows that the tag was escaped
    // and not taken as markup.
    void aCaptionNamingATagShowsItInItsTip() {
        spit(fileName(), bytesOf({{"<H1>", "<H1>", "</H1>"}}));
        startWindow();
        form_->Action("CustomToolBar1")->trigger();
        TCustButton* b = bar().Buttons()[0];
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(b, &tip);
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText(), QString("<H1>"));
        QToolTip::hideText();
    }

    // Stored bytes in either encoding are converted to the document's encoding when they are
    // inserted; a character that the 1252 table lacks goes in as a numeric character reference.
    void textsGoInInTheDocumentsEncoding_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("cp1252");
        QTest::addColumn<QByteArray>("inserted");
        QTest::newRow("UTF-8 into UTF-8")
            << QByteArray("caf\xc3\xa9") << false << QByteArray("caf\xc3\xa9");
        QTest::newRow("UTF-8 into 1252")
            << QByteArray("caf\xc3\xa9") << true << QByteArray("caf\xe9");
        QTest::newRow("1252 into UTF-8")
            << QByteArray("caf\xe9") << false << QByteArray("caf\xc3\xa9");
        QTest::newRow("1252 into 1252") << QByteArray("caf\xe9") << true << QByteArray("caf\xe9");
        QTest::newRow("omega into 1252") << QByteArray("\xce\xa9") << true << QByteArray("&#937;");
    }
    void textsGoInInTheDocumentsEncoding() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, cp1252);
        QFETCH(QByteArray, inserted);
        spit(fileName(), bytesOf({{"C", stored.toStdString(), ""}}));
        startWindow();
        TMDIChild* doc = newDocument();
        // The encoding is switched before the click, so the insert follows it.
        if (cp1252) doc->Editor().SetEncodingInfo({qed::TQedEncoding::Windows1252, false});
        bar().Buttons()[0]->click();
        QCOMPARE(QByteArray::fromStdString(textOf(doc)), inserted);
    }

    void theDialogAddsEditsAndSavesOnClose() {
        startWindow();
        QStringList listed;
        dialogs_->then([&](QDialog& d) {
            auto& dlg = static_cast<TCustomButtonRemoveDlg&>(d);
            // Two answers are queued, one for each New click: "Tbl" and then an empty caption.
            prompts_->answerInput(QString("Tbl")).answerInput(QString());
            dlg.NewButtonClick();
            // The empty caption becomes "Button" and the new button's number, here 2.
            dlg.NewButtonClick(); // an empty caption: "Button <n>"
            listed = itemsOf(dlg.ListBox1);
            // The newest button is the one selected.
            [&] { QCOMPARE(dlg.ListBox1->currentRow(), 1); }();
            dlg.ListBox1->setCurrentRow(0);
            // Queued from inside the running handler, so the editor that Edit opens is the next
            // dialog handled.
            dialogs_->then([](QDialog& e) {
                auto& editor = static_cast<TCustomButtonEditor&>(e);
                [&] {
                    QCOMPARE(editor.windowTitle(), QString("Edit Custom Button: Tbl"));
                    QCOMPARE(editor.CaptionEdit->text(), QString("Tbl"));
                }();
                editor.Memo->setPlainText("<TABLE>");
                return int(QDialog::Accepted);
            });
            dlg.EditButtonClick();
            // Nothing is written while the dialog is open.
            [&] { QVERIFY(!QFile::exists(fileName())); }();
            return int(QDialog::Rejected); // closed by its frame: saved all the same
        });
        form_->Action("CustomButtons1")->trigger();
        QCOMPARE(prompts_->asked()[0].caption, QString("New Custom Button"));
        QCOMPARE(prompts_->asked()[0].text, QString("Button Text:"));
        QCOMPARE(listed, (QStringList{"Tbl", "Button 2"}));
        const QByteArray file = slurp(fileName());
        // A record is a 256-byte caption field followed by each text as a 4-byte length and its
        // bytes: 256+4+7+4 = 271 for Tbl, 256+4+4 = 264 for the empty Button 2.
        QCOMPARE(file.size(), 271 + 264);
        QCOMPARE(file.left(271), bytesOf({{"Tbl", "<TABLE>", ""}}));
        QCOMPARE(file, bytesOf({{"Tbl", "<TABLE>", ""}, {"Button 2", "", ""}}));
    }

    void aLongCaptionIsCutToWholeCharacters() {
        // Captions are capped at 255 bytes, so 300 'a's keep 255.
        QCOMPARE(CustomCaptionBytes(QString(300, u'a')), std::string(255, 'a'));
        // Two bytes each: 127 whole characters fit, the 128th would be cut in half.
        const std::string cut = CustomCaptionBytes(QString(200, QChar(0xE9)));
        // 127 two-byte characters make 254 bytes, one short of the cap.
        QCOMPARE(cut.size(), std::size_t(254));
        QCOMPARE(QString::fromStdString(cut), QString(127, QChar(0xE9)));
        QCOMPARE(CustomCaptionBytes("Tbl"), std::string("Tbl"));
    }

    void editingConvertsLineBreaksAndKeepsWhatWasNotTouched() {
        // A caption and a text in Windows-1252 bytes, as an old file holds them.
        spit(fileName(), bytesOf({{"Caf\xe9", "<P>\r\ncaf\xe9", "</P>"}}));
        startWindow();
        QString shownOpening;
        customButtonsDialog([&](TCustomButtonRemoveDlg& dlg) {
            dialogs_->then([&](QDialog& e) {
                auto& editor = static_cast<TCustomButtonEditor&>(e);
                shownOpening = editor.Memo->toPlainText();
                editor.Memo2->setPlainText("\n</P>\n");
                return int(QDialog::Accepted);
            });
            dlg.EditButtonClick();
        });
        QCOMPARE(shownOpening, QString::fromUtf8("<P>\ncaf\xc3\xa9"));
        QCOMPARE(captions(), QStringList{QString::fromUtf8("Caf\xc3\xa9")});
        QCOMPARE(slurp(fileName()), bytesOf({{"Caf\xe9", "<P>\r\ncaf\xe9", "\r\n</P>\r\n"}}));
        // Cancel changes nothing.
        customButtonsDialog([&](TCustomButtonRemoveDlg& dlg) {
            dialogs_->then([](QDialog& e) {
                static_cast<TCustomButtonEditor&>(e).CaptionEdit->setText("Changed");
                return int(QDialog::Rejected);
            });
            dlg.EditButtonClick();
        });
        QCOMPARE(captions(), QStringList{QString::fromUtf8("Caf\xc3\xa9")});
    }

    // Records with an empty caption or "-" are loaded as buttons but left out of the dialog's
    // list. Removing "Two" keeps row 1 selected, now "Five", and moves the next button up to y 23.
    void removingKeepsTheNumberingAndTheUnlistedButtons() {
        spit(fileName(), bytesOf({{"One", "1", ""},
                                  {"Two", "2", ""},
                                  {"", "hidden", ""},
                                  {"-", "dash", ""},
                                  {"Five", "5", ""}}));
        startWindow();
        QStringList before, after;
        int selected = -1;
        customButtonsDialog([&](TCustomButtonRemoveDlg& dlg) {
            before = itemsOf(dlg.ListBox1);
            dlg.ListBox1->setCurrentRow(1);
            dlg.RemoveButtonClick();
            after = itemsOf(dlg.ListBox1);
            selected = dlg.ListBox1->currentRow();
        });
        QCOMPARE(before, (QStringList{"One", "Two", "Five"}));
        QCOMPARE(after, (QStringList{"One", "Five"}));
        QCOMPARE(selected, 1);
        QCOMPARE(captions(), (QStringList{"One", "", "-", "Five"}));
        QCOMPARE(bar().Buttons()[1]->geometry().top(), 23);
        // The popup's New Button numbers on from the five loaded, and is written at once, so
        // that it is there at the next start.
        form_->CustomButtonPopupMenu()->actions()[0]->trigger();
        // Numbering goes on from the five records loaded, not the four left.
        QCOMPARE(captions().last(), QString("Button 6"));
        QCOMPARE(bar().Buttons().last()->objectName(), QString("CustomButton6"));
        QCOMPARE(slurp(fileName()), bytesOf({{"One", "1", ""},
                                             {"", "hidden", ""},
                                             {"-", "dash", ""},
                                             {"Five", "5", ""},
                                             {"Button 6", "", ""}}));
    }

    void thePopupOffersNewButtonAndModify() {
        startWindow();
        form_->Action("CustomToolBar1")->trigger();
        QMenu* popup = form_->CustomButtonPopupMenu();
        // A context-menu event on the bar opens the popup; QTRY_VERIFY waits for it to show, since
        // it need not appear at once.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(50, 200),
                                bar().mapToGlobal(QPoint(50, 200)));
        QCoreApplication::sendEvent(&bar(), &click);
        QTRY_VERIFY(popup->isVisible());
        popup->hide();
        QCOMPARE(popup->actions().size(), 2);
        QCOMPARE(popup->actions()[0]->text(), QString("New Button"));
        QCOMPARE(popup->actions()[1]->text(), QString("Modify..."));
        // An empty bar's first new button is "Button 1".
        popup->actions()[0]->trigger();
        QCOMPARE(captions(), QStringList{"Button 1"});
        dialogs_->then([](QDialog&) { return int(QDialog::Accepted); });
        // Modify opens the Custom Buttons dialog, and accepting it saves the bar.
        popup->actions()[1]->trigger();
        QCOMPARE(dialogs_->shown(), QStringList{"Custom Buttons"});
        QCOMPARE(slurp(fileName()), bytesOf({{"Button 1", "", ""}}));
    }

    void theFiftyFirstButtonIsRefused() {
        Records fifty;
        for (int i = 1; i <= 50; ++i)
            fifty.push_back({std::string("B").append(std::to_string(i)), "x", ""});
        spit(fileName(), bytesOf(fifty));
        startWindow();
        QCOMPARE(bar().Buttons().size(), 50);
        // One answer each for the popup's refusal and the dialog's refusal.
        prompts_->answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok);
        form_->CustomButtonPopupMenu()->actions()[0]->trigger();
        customButtonsDialog([](TCustomButtonRemoveDlg& dlg) { dlg.NewButtonClick(); });
        // Both refusals come before any caption question, so exactly two messages were asked.
        QCOMPARE(prompts_->asked().size(), std::size_t(2)); // no caption was asked for
        for (const auto& a : prompts_->asked())
            QCOMPARE(
                a.text,
                QString("The bar holds at most 50 buttons. Remove one before adding another."));
        QCOMPARE(bar().Buttons().size(), 50);
        // Nothing was added, so the file still holds the fifty records written.
        QCOMPARE(slurp(fileName()), bytesOf(fifty));
    }

    // Sixty records give one start-up message and fifty buttons. An unchanged dialog leaves all
    // sixty in the file; a removal writes the forty-nine buttons left, B2 to B50, and the ten
    // records past fifty are gone.
    void sixtyRecordsLoadFiftyAndStayUntilAChange() {
        Records sixty;
        for (int i = 1; i <= 60; ++i)
            sixty.push_back({std::string("B").append(std::to_string(i)), "x", ""});
        spit(fileName(), bytesOf(sixty));
        startAnswering(1);
        QCOMPARE(prompts_->asked().size(), std::size_t(1));
        QVERIFY(prompts_->asked()[0].text.contains("The file holds more than 50 buttons."));
        QCOMPARE(bar().Buttons().size(), 50);
        customButtonsDialog([](TCustomButtonRemoveDlg&) {});
        QCOMPARE(slurp(fileName()), bytesOf(sixty)); // nothing changed: nothing written
        customButtonsDialog([](TCustomButtonRemoveDlg& dlg) { dlg.RemoveButtonClick(); });
        const Records left(sixty.begin() + 1, sixty.begin() + 50);
        QCOMPARE(slurp(fileName()), bytesOf(left));
    }

    void aDamagedFileGivesTheButtonsBeforeTheDamage_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("said");
        // Builds the start of a third record: Bad's 256-byte caption field, then a 4-byte
        // little-endian text length, so a tail of 200 bytes ends inside the caption field.
        auto head = [](std::int32_t length) {
            std::string b = SerializeCustomButtons({{"Bad", "", ""}}).substr(0, 256);
            for (int i = 0; i < 4; ++i)
                b += char((std::uint32_t(length) >> (8 * i)) & 0xFF);
            return QByteArray::fromStdString(b);
        };
        QTest::newRow("0x7FFFFFFF") << head(0x7FFFFFFF) + "abc"
                                    << "Button 3 has a text length (2147483647) that runs past "
                                       "the end of the file.";
        QTest::newRow("-5") << head(-5) << "Button 3 has a negative text length (-5).";
        QTest::newRow("truncated") << head(0).left(200) << "The file ends inside button 3.";
    }
    void aDamagedFileGivesTheButtonsBeforeTheDamage() {
        QFETCH(QByteArray, tail);
        QFETCH(QString, said);
        // Two whole records come before the damaged third, so two buttons load and the message
        // counts 2.
        const QByteArray damaged = bytesOf({{"One", "1", ""}, {"Two", "2", "</2>"}}) + tail;
        spit(fileName(), damaged);
        startAnswering(1);
        QCOMPARE(prompts_->asked()[0].kind, MsgKind::Warning);
        QCOMPARE(prompts_->asked()[0].text,
                 "\"" + fileName() + "\" could not be read whole. " + said +
                     " 2 of its buttons were loaded; the file stays as it is until you change "
                     "the buttons.");
        QCOMPARE(captions(), (QStringList{"One", "Two"}));
        customButtonsDialog([](TCustomButtonRemoveDlg&) {});
        // The file keeps its damaged bytes until a change is made, and then only the loaded
        // buttons are written.
        QCOMPARE(slurp(fileName()), damaged);
        customButtonsDialog([](TCustomButtonRemoveDlg& dlg) { dlg.RemoveButtonClick(); });
        QCOMPARE(slurp(fileName()), bytesOf({{"Two", "2", "</2>"}}));
    }

    void aFileThatCannotBeReadIsSaidAndNoneIsMissing() {
        // With no file at start-up, no message is queued and none is raised.
        startWindow(); // no file yet: no buttons, no message
        QVERIFY(bar().Buttons().isEmpty());
        stopWindow();
        // A folder at the file's path makes the open fail.
        QVERIFY(QDir().mkdir(fileName()));
        startAnswering(1);
        QCOMPARE(prompts_->asked()[0].kind, MsgKind::Warning);
        QVERIFY(prompts_->asked()[0].text.startsWith("Cannot open \"" + fileName()));
        QVERIFY(prompts_->asked()[0].text.endsWith(
            " The custom buttons were not loaded; the file stays as it is until you change the "
            "buttons."));
        QVERIFY(bar().Buttons().isEmpty());
    }

    void aReadOnlyWorkingFolderKeepsTheOldFileAndSaysSo() {
        const QByteArray old = bytesOf({{"Old", "<OLD>", ""}});
        spit(fileName(), old);
        startWindow();
        {
            // The mode alone does not stop root, so ReadOnlyFolder also refuses creates there for
            // as long as it lives; the owner's write bit is restored inside the same block.
            QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::ExeOwner);
            ReadOnlyFolder folder(workDir().toStdString());
            prompts_->answerInput(QString("New")).answerMessage(MsgResult::Ok);
            customButtonsDialog([](TCustomButtonRemoveDlg& dlg) { dlg.NewButtonClick(); });
            QFile::setPermissions(workDir(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QCOMPARE(prompts_->asked().back().kind, MsgKind::Error);
        QVERIFY(prompts_->asked().back().text.endsWith(" The custom buttons were not saved."));
        QVERIFY(prompts_->asked().back().text.contains(fileName()));
        QCOMPARE(slurp(fileName()), old);
        // The failed save leaves no other CUSTOM.HTB* file beside the old one.
        QCOMPARE(QDir(workDir()).entryList({"CUSTOM.HTB*"}, QDir::Files),
                 QStringList{"CUSTOM.HTB"});
        // The change is still there to be saved at the next close.
        customButtonsDialog([](TCustomButtonRemoveDlg&) {});
        QCOMPARE(slurp(fileName()), bytesOf({{"Old", "<OLD>", ""}, {"New", "", ""}}));
    }
};

QTEST_MAIN(CustomButtonsTest)

#include "CustomButtonsTest.moc"
