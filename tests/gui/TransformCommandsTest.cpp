// Remove HTML Tags, Auto Paragraph Format, Standard Document Outline, Title and the document
// properties dialog, through their menu items and the dialog double, offscreen.

#include "WindowTestBase.h"
#include "app/MainForm.h"
#include "app/ProgramOptions.h"
#include "app/Settings.h"
#include "app/SetupManager.h"
#include "dialogs/BgBox.h"
#include "dialogs/DocInfoDlg.h"
#include "document/ChildWin.h"
#include "editor/qt/QedEditorWidget.h"
#include "platform/doubles/CountingCursor.h"
#include "platform/doubles/RecordingHelp.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

class TransformCommandsTest : public WindowTestBase {
    Q_OBJECT

    static std::pair<int, int> caret(TMDIChild* doc) { return caretOf(doc->Editor()); }
    static std::string selected(TMDIChild* doc) { return doc->Editor().SelectionText(); }

private slots:
    void init() {
        startWindow();
        // This is reset in every init because titleRewritesTheElement turns it on.
        NewlineAfterTitle = false;
    }
    void cleanup() { stopWindow(); }

    void removeHtmlTags() {
        // Each CRLF becomes a paragraph break, which textOf shows as "\n". With nothing selected,
        // the command only warns and leaves the text unchanged.
        TMDIChild* doc = newDocument("x <B>bold</B> x > y <I\r\nnext");
        prompts_->answerMessage(MsgResult::Ok);
        doc->Action("RemoveHTMLTags1")->trigger();
        QCOMPARE(prompts_->asked().back().text, QString("No text selected"));
        QCOMPARE(prompts_->asked().back().kind, MsgKind::Warning);
        QCOMPARE(textOf(doc), std::string("x <B>bold</B> x > y <I\nnext"));

        platform::CountingCursor cursor;
        doc->Editor().SetSelection(1, 3, 1, 24, true);
        // Ctrl+R runs the same command. The bare ">" has no "<" before it and stays. The "<I" cut
        // off at the line end is removed as well.
        QTest::keyClick(doc->EditorWidget(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(textOf(doc), std::string("x bold x > y \nnext"));
        // The wait cursor is shown exactly once and restored to depth 0.
        QCOMPARE(cursor.timesShown(), 1);
        QCOMPARE(cursor.depth(), 0);
        // Over lines, in a UTF-8 text: line breaks and characters stay.
        TMDIChild* utf8 = newDocument("<P>caf\xC3\xA9</P>\r\n<BR>\xE2\x82\xAC");
        // Tags are removed across the paragraph break while the UTF-8 multi-byte characters stay
        // whole.
        utf8->Editor().SelectAll(true);
        utf8->Action("RemoveHTMLTags1")->trigger();
        QCOMPARE(textOf(utf8), std::string("caf\xC3\xA9\n\xE2\x82\xAC"));
    }

    void autoParagraphFormat() {
        TMDIChild* doc = newDocument("a\r\n\r\nb\r\n\r\nc");
        prompts_->answerMessage(MsgResult::Ok);
        doc->Action("AutoParagraphFormat1")->trigger();
        QCOMPARE(prompts_->asked().back().text, QString("No Text Selected"));
        QCOMPARE(prompts_->asked().back().kind, MsgKind::Information);

        // No: every place at once. The last selected line is not examined.
        doc->Editor().SetSelection(1, 1, 4, 1, true);
        // Answering No to the first question inserts at every place without asking. Places are
        // lines followed by an empty line: "a" and "b" get "<P>", and "c" lies outside the
        // selection.
        prompts_->answerMessage(MsgResult::No);
        doc->Action("AutoParagraphFormat1")->trigger();
        QCOMPARE(prompts_->asked().back().text, QString("Confirm paragraph Tag Insertions?"));
        QCOMPARE(prompts_->asked().back().buttons, MsgButtons::YesNoCancel);
        QCOMPARE(textOf(doc), std::string("a<P>\n\nb<P>\n\nc"));

        // Yes, then No, Yes at the places: each place is selected while asked.
        TMDIChild* asked = newDocument("\ta\r\n\r\nb\r\n\r\nc\r\n\r\nd");
        // The selection covers all seven lines. The first answer, Yes, asks at each place: "\ta"
        // gets No, "b" gets Yes, and "c" gets Cancel.
        asked->Editor().SetSelection(1, 1, 7, 2, true);
        std::vector<std::string> shown;
        prompts_->answerMessage(MsgResult::Yes)
            .answerMessage(MsgResult::No)
            .answerMessage(MsgResult::Yes)
            .answerMessage(MsgResult::Cancel);
        asked->Editor().OnShowStatus = nullptr;
        asked->Action("AutoParagraphFormat1")->trigger();
        QCOMPARE(prompts_->asked().back().text, QString("Insert Paragraph Tag?"));
        // The TAB makes display columns differ from characters: the tag still ends the line.
        QCOMPARE(textOf(asked), std::string("\ta\n\nb<P>\n\nc\n\nd"));
        // Cancel stopped before the third place; what went in stays.
        QCOMPARE(prompts_->unusedAnswers(), 0);

        // A selection within one line changes nothing and asks only the first question.
        TMDIChild* one = newDocument("abc\r\n\r\n");
        // Only the first question is asked here, and its No answer changes nothing because the
        // selection lies within one paragraph.
        one->Editor().SetSelection(1, 1, 1, 3, true);
        prompts_->answerMessage(MsgResult::No);
        one->Action("AutoParagraphFormat1")->trigger();
        QCOMPARE(textOf(one), std::string("abc\n\n"));
    }

    void autoParagraphFormatWithWordWrap() {
        // Word wrap is on only while the document is created, so the 300-character paragraph wraps
        // into several display lines.
        SetupManager->SetWordWrap(true);
        TMDIChild* doc = newDocument(std::string(300, 'w') + "\r\n\r\nb");
        SetupManager->SetWordWrap(false);
        QVERIFY(doc->Editor().LineCount() > doc->Editor().ParaCount());
        doc->Editor().SelectAll(true);
        prompts_->answerMessage(MsgResult::No);
        doc->Action("AutoParagraphFormat1")->trigger();
        // Places are found by paragraph, not display line, so "<P>" goes after the 300th character
        // and not at a wrap point.
        QCOMPARE(textOf(doc), std::string(300, 'w') + "<P>\n\nb");
    }

    void standardDocumentOutline() {
        TMDIChild* doc = newDocument("x");
        doc->Editor().SelectAll(true);
        // The skeleton replaces the selected "x", and the action is recorded as the last markup
        // control.
        doc->Action("StandardDocumentOutline1")->trigger();
        QCOMPARE(textOf(doc),
                 std::string("<HTML>\n<HEAD>\n\n</HEAD>\n\n<BODY>\n\n</BODY>\n</HTML>"));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("StandardDocumentOutline1"));
    }

    void titleInsertsAPairWithoutATitle() {
        TMDIChild* doc = newDocument("<HTML>\r\n<TITLE x");
        // Column 7 is just past "<HTML>". The new pair goes there, and the caret ends at column
        // 14: 6 characters of "<HTML>" plus 7 of "<TITLE>", plus 1.
        doc->Editor().SetCaretPosition(1, 7);
        QTest::keyClick(doc->EditorWidget(), Qt::Key_T, Qt::ControlModifier);
        // "<TITLE" without "/TITLE>": the pair goes where the caret was, between its tags.
        QCOMPARE(textOf(doc), std::string("<HTML><TITLE></TITLE>\n<TITLE x"));
        QCOMPARE(caret(doc), std::make_pair(1, 14));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("Title1"));
    }

    void titleRewritesTheElement() {
        TMDIChild* doc =
            newDocument("<HEAD>\r\n<TITLE>Tom <B>&amp;</B>\r\nJerry</TITLE>\r\n</HEAD>");
        // The prompt's initial text drops the inner tags and joins the two lines with a space,
        // while keeping "&amp;" as written. The answer is written back unescaped, on one line.
        prompts_->answerInput(QString("Tom &amp; Jerry's"));
        doc->Action("Title1")->trigger();
        QCOMPARE(prompts_->asked().back().caption, QString("Document Title"));
        QCOMPARE(prompts_->asked().back().text, QString("Enter Title:"));
        QCOMPARE(prompts_->asked().back().initial, QString("Tom &amp; Jerry"));
        QCOMPARE(textOf(doc), std::string("<HEAD>\n<TITLE>Tom &amp; Jerry's</TITLE>\n</HEAD>"));

        // NewlineAfterTitle adds an empty line after the element, and lower-case tags apply to the
        // rewrite. The typed "A <B" is written literally.
        NewlineAfterTitle = true;
        SetupManager->SetLowerCaseTags(true);
        prompts_->answerInput(QString("A <B"));
        doc->Action("Title1")->trigger();
        SetupManager->SetLowerCaseTags(false);
        QCOMPARE(textOf(doc), std::string("<HEAD>\n<title>A <B</title>\n\n</HEAD>"));
    }

    void titleCancelChangesNothing() {
        const std::string text = "<TITLE>My <I>page</I></TITLE>\r\nbody";
        TMDIChild* doc = newDocument(text);
        doc->Editor().SetSelection(2, 2, 2, 4, true);
        prompts_->answerInput(std::nullopt);
        doc->Action("Title1")->trigger();
        QCOMPARE(prompts_->asked().back().initial, QString("My page"));
        QCOMPARE(textOf(doc), std::string("<TITLE>My <I>page</I></TITLE>\nbody"));
        QVERIFY(!doc->Editor().Modified());
        QCOMPARE(selected(doc), std::string("od"));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("Title1"));
    }

    void findersPutTheSelectionBack() {
        TMDIChild* doc = newDocument("<html>\r\n<head><title>x\r\n<body bgcolor=red>\r\ntext");
        doc->Editor().SetSelection(4, 1, 4, 3, true);
        // Finds that fail put the earlier selection back. HEAD has no closing tag, so it is not
        // found.
        QCOMPARE(doc->FindElement("HEAD"), QString());
        QCOMPARE(selected(doc), std::string("te"));
        QCOMPARE(doc->FindStartTag("FRAMESET"), QString());
        QCOMPARE(selected(doc), std::string("te"));
        // A start tag that is found is left selected. The TITLE lookup that fails afterwards
        // restores that tag selection, not "te".
        QCOMPARE(doc->FindStartTag("BODY"), QString("<body bgcolor=red>"));
        QCOMPARE(doc->FindElement("TITLE"), QString());
        QCOMPARE(selected(doc), std::string("<body bgcolor=red>"));
        doc->GoToBody();
        QCOMPARE(caret(doc), std::make_pair(4, 1));
    }

    void fileNewRunsThePropertiesDialog() {
        TSettingsStore(SettingsKeyPath()).WriteString("Settings", "DefaultAuthor", "Ann Author");
        dialogs_->then([](QDialog& d) {
            // The answer rejects the dialog unless it shows the expected title and default title
            // text. Otherwise it types "Home" and presses OK.
            auto& box = dynamic_cast<TTBackgroundBox&>(d);
            if (box.windowTitle() != "Document Properties") return int(QDialog::Rejected);
            if (box.TitleEdit->text() != "Document Title") return int(QDialog::Rejected);
            box.TitleEdit->setText("Home");
            box.OKButton->click();
            return box.result();
        });
        form_->Action("FileNewItem")->trigger();
        TMDIChild* doc = form_->ActiveDocument();
        QCOMPARE(textOf(doc), std::string("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 3.2//EN\">\n"
                                          "<HTML>\n<HEAD>\n<TITLE>Home</TITLE>\n"
                                          "<META NAME=\"Generator\" CONTENT=\"Quillant32 Version "
                                          "2.0c\">\n<META NAME=\"Author\" CONTENT=\"Ann Author\">\n"
                                          "</HEAD>\n<BODY>\n\n</BODY>\n\n</HTML>"));
        QCOMPARE(caret(doc), std::make_pair(9, 1));
        QVERIFY(doc->Editor().Modified());
        // One change: Undo takes the whole rewrite back.
        doc->Action("Undo1")->trigger();
        QCOMPARE(textOf(doc), std::string());
    }

    void propertiesReadAndKeepThePage() {
        const std::string page =
            "<HTML>\r\n<HEAD>\r\n<TITLE>Old</TITLE>\r\n<META NAME=\"Keywords\" CONTENT=\"a, "
            "b\">\r\n"
            "<LINK REL=stylesheet HREF=\"a.css\">\r\n<BGSOUND SRC=\"x.wav\" LOOP=INFINITE>\r\n"
            "</HEAD>\r\n<BODY onLoad=\"go()\" TEXT=\"#112233\" VLINK=\"#800080\" LINK=\"#0000FF\">"
            "\r\ntext\r\n</BODY>\r\n</HTML>";
        TMDIChild* doc = newDocument(page);
        doc->Editor().SetSelection(9, 1, 9, 3, true);

        // Cancel leaves everything as it was, the selection too.
        dialogs_->then([](QDialog& d) {
            d.findChild<QPushButton*>("CancelButton")->click();
            return d.result();
        });
        form_->Action("DocumentProperties1")->trigger();
        QCOMPARE(doc->Editor().Modified(), false);
        QCOMPARE(selected(doc), std::string("te"));

        // The dialog shows what the page holds; the text colour changes, the sound loops 3 times.
        QStringList seen;
        // This colour answers the prompt opened by TextButton and becomes TEXT="#445566".
        prompts_->answerColor(QColor(0x44, 0x55, 0x66));
        dialogs_->then([&](QDialog& d) {
            auto& box = dynamic_cast<TTBackgroundBox&>(d);
            seen << box.TitleEdit->text() << box.SoundPathEdit->text()
                 << QString::number(box.LoopCheck->isChecked())
                 << QString::number(box.LoopEdit->isEnabled());
            box.TextButton->click();
            box.LoopCheck->click();
            box.LoopEdit->setValue(3);
            box.DocInfoButton->click();
            box.OKButton->click();
            return box.result();
        });
        dialogs_->then([&](QDialog& d) {
            auto& info = dynamic_cast<TDocInfoDlg&>(d);
            seen << d.windowTitle() << info.KeywordsEdit->text();
            info.OwnerEdit->setText("Me");
            info.OKButton->click();
            return info.result();
        });
        // The toolbar button opens the same dialog chain as the menu item.
        QVERIFY(form_->Button("DocPropButton")->isEnabled());
        form_->Button("DocPropButton")->click();
        QCOMPARE(seen, QStringList({"Old", "x.wav", "1", "0", "Document Information", "a, b"}));
        // The head is rebuilt as TITLE, the Generator META, Keywords, the new Owner, BGSOUND, then
        // LINK. BODY attributes come out as TEXT, LINK and VLINK, with onLoad kept last.
        QCOMPARE(textOf(doc),
                 std::string("<HTML>\n<HEAD>\n<TITLE>Old</TITLE>\n"
                             "<META NAME=\"Generator\" CONTENT=\"Quillant32 Version 2.0c\">\n"
                             "<META NAME=\"Keywords\" CONTENT=\"a, b\">\n"
                             "<META NAME=\"Owner\" CONTENT=\"Me\">\n"
                             "<BGSOUND SRC=\"x.wav\" LOOP=\"3\">\n"
                             "<LINK REL=stylesheet HREF=\"a.css\">\n</HEAD>\n"
                             "<BODY TEXT=\"#445566\" LINK=\"#0000FF\" VLINK=\"#800080\" "
                             "onLoad=\"go()\">\ntext\n</BODY>\n</HTML>"));
        QCOMPARE(caret(doc), std::make_pair(11, 1));
    }

    void framesetDocumentsHaveNoBodyPart() {
        TMDIChild* doc = newDocument("<HTML><HEAD><TITLE>F</TITLE></HEAD>\r\n"
                                     "<FRAMESET ROWS=\"*\"></FRAMESET></HTML>");
        platform::RecordingHelp help;
        dialogs_->then([&](QDialog& d) {
            auto& box = dynamic_cast<TTBackgroundBox&>(d);
            // In a FRAMESET page the background controls must be disabled and the title edit
            // enabled; otherwise the dialog is rejected.
            if (box.windowTitle() != "Document Properties - FRAMSET Document" ||
                box.BGButton->isEnabled() || box.ImagePathEdit->isEnabled() ||
                box.PaintBox1->isEnabled() || !box.TitleEdit->isEnabled())
                return int(QDialog::Rejected);
            box.HelpButton->click();
            box.OKButton->click();
            return box.result();
        });
        form_->Action("DocumentProperties1")->trigger();
        // Help asks for the body topic, even in a frameset page.
        QCOMPARE(help.requests, QStringList({"topic quillant32 body"}));
        // The Generator META is added and the head split onto lines, while the FRAMESET line is
        // left as it was.
        QCOMPARE(textOf(doc),
                 std::string("<HTML><HEAD>\n<TITLE>F</TITLE>\n<META NAME=\"Generator\" "
                             "CONTENT=\"Quillant32 Version 2.0c\">\n</HEAD>\n"
                             "<FRAMESET ROWS=\"*\"></FRAMESET></HTML>"));
    }

    void browseKeepsTheNamesCase() {
        TMDIChild* doc = newDocument();
        // Two file answers: the first for the image browse, the second for the sound browse.
        prompts_->answerFile(QString("/pics/Tile.GIF")).answerFile(QString("/snd/Tune.WAV"));
        dialogs_->then([](QDialog& d) {
            auto& box = dynamic_cast<TTBackgroundBox&>(d);
            box.ImageBrowseButton->click();
            box.SoundBrowseButton->click();
            box.WatermarkCheck->setChecked(true);
            box.DefaultsButton->click();
            box.OKButton->click();
            return box.result();
        });
        form_->Action("DocumentProperties1")->trigger();
        QCOMPARE(prompts_->asked()[0].text,
                 QString("GIF Images (*.gif)|*.gif|JPEG Images (*.jpg)|*.jpg|All files (*.*)|*.*"));
        const std::string text = textOf(doc);
        // Only the file name is written, with its case kept, and the sound gets LOOP="1".
        QVERIFY2(text.find("<BGSOUND SRC=\"Tune.WAV\" LOOP=\"1\">\n") != std::string::npos,
                 text.c_str());
        // The ticked watermark box is written as BGPROPERTIES="fixed".
        QVERIFY2(text.find("<BODY BACKGROUND=\"Tile.GIF\" BGPROPERTIES=\"fixed\">\n") !=
                     std::string::npos,
                 text.c_str());
    }
};

QTEST_MAIN(TransformCommandsTest)
#include "TransformCommandsTest.moc"
