// Edit > Intelligent Tag Insert through its menu item, the dialog double and the prompt double.

#include "WindowTestBase.h"
#include "app/SetupManager.h"
#include "document/IntelliTagDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

namespace {

enum Confirm { Quiet, Asking };

struct Fill {
    QRadioButton* TIntelliTagDlg::*match;
    const char* search;
    bool caseSensitive;
    QRadioButton* TIntelliTagDlg::*place;
    const char *first, *second;
    Confirm confirm;
};

} // namespace

class IntelliTagInsertTest : public WindowTestBase {
    Q_OBJECT

    // Runs the command with the dialog filled as given, answering the questions in order.
    void run(TMDIChild* doc, const Fill& f, std::initializer_list<MsgResult> answers = {}) {
        // The handler is queued now and runs later, when the command shows its dialog. That is why
        // `f` is captured by value. Returning Accepted lets the command go on with the fields as
        // filled.
        dialogs_->then([f](QDialog& d) {
            // The cast is to a reference, so any other dialog throws std::bad_cast instead of
            // being filled as if it were this one.
            auto& dlg = dynamic_cast<TIntelliTagDlg&>(d);
            (dlg.*f.match)->setChecked(true);
            // The search text is decoded as UTF-8 because one case searches after "café" and CJK
            // characters.
            dlg.SearchFor->setText(QString::fromUtf8(f.search));
            dlg.CaseSensitive->setChecked(f.caseSensitive);
            (dlg.*f.place)->setChecked(true);
            dlg.FirstTag->setText(f.first);
            dlg.SecondTag->setText(f.second);
            // Asking ticks the box, so every matching line raises its own Yes/No/Cancel question.
            // Quiet tags every match without asking.
            dlg.RequireConfirmation->setChecked(f.confirm == Asking);
            return int(QDialog::Accepted);
        });
        // Answers are queued before the trigger and used in order, one for each question the
        // command asks.
        for (MsgResult a : answers)
            prompts_->answerMessage(a);
        // The prompt double keeps every question asked during the test, so only those added by
        // this run are checked.
        const std::size_t before = prompts_->asked().size();
        doc->Action("IntelligentTagInsert1")->trigger();
        // Every confirmation asked by this run must be the per-line question with three buttons.
        // Other kinds, such as the error in the refusal test, are passed over here.
        for (std::size_t k = before; k < prompts_->asked().size(); ++k) {
            const auto& q = prompts_->asked()[k];
            if (q.kind != MsgKind::Confirmation) continue;
            QCOMPARE(q.text, QString("Insert tags in this line?"));
            QCOMPARE(q.buttons, MsgButtons::YesNoCancel);
        }
        // Zero left over means the command asked at least as many questions as answers were
        // queued. For example, with {Yes, No, Cancel} the fourth line is never asked about.
        QCOMPARE(prompts_->unusedAnswers(), 0);
    }

private slots:
    // Each test function gets a fresh main window, so settings such as lower-case tags do not
    // carry over.
    void init() { startWindow(); }
    void cleanup() { stopWindow(); }

    void marksUpTheMatchingLines() {
        using D = TIntelliTagDlg;
        const MsgResult Yes = MsgResult::Yes, No = MsgResult::No, Cancel = MsgResult::Cancel;
        // `result` is the text after the command, with the CRLF input read back as "\n".
        // `selectedAtEnd` is the selection left behind: after Cancel, the line being asked about
        // stays selected. For example, "pie 3" is selected after Yes, No, Cancel over four lines.
        struct Case {
            const char *what, *text;
            Fill fill;
            std::initializer_list<MsgResult> answers;
            const char *result, *selectedAtEnd;
        } cases[] = {
            {"app contained, either case",
             "Apples\r\nPears\r\napple pie",
             {&D::Containing, "app", false, &D::Both, "<LI>", "", Asking},
             {Yes, Yes},
             "<LI>Apples\nPears\n<LI>apple pie",
             ""},
            {"app contained, with case",
             "Apples\r\nPears\r\napple pie",
             {&D::Containing, "app", true, &D::Both, "<LI>", "", Asking},
             {Yes},
             "Apples\nPears\n<LI>apple pie",
             ""},
            {"Yes, No, Cancel over four lines",
             "pie 1\r\npie 2\r\npie 3\r\npie 4",
             {&D::StartingWith, "PIE", false, &D::Both, "<B>", "</B>", Asking},
             {Yes, No, Cancel},
             "<B>pie 1</B>\npie 2\npie 3\npie 4",
             "pie 3"},
            {"a TAB before the text",
             "\tapple\r\nx",
             {&D::Containing, "apple", false, &D::Both, "<B>", "</B>", Quiet},
             {},
             "<B>\tapple</B>\nx",
             ""},
            {"pie and pie ends with pie",
             "pie and pie\r\npie apple",
             {&D::EndingWith, "pie", false, &D::EndOfLine, "<BR>", "", Quiet},
             {},
             "pie and pie<BR>\npie apple",
             ""},
            {"starting with: the text only later",
             "an apple\r\napple",
             {&D::StartingWith, "apple", false, &D::StartOfLine, "<P>", "", Quiet},
             {},
             "an apple\n<P>apple",
             ""},
            {"UTF-8 characters before the match, each line selected whole while asked",
             "caf\xC3\xA9 apple\r\n\xE6\x97\xA5\xE6\x9C\xAC\t\xC3\xA9 apple\r\nz",
             {&D::EndingWith, "APPLE", false, &D::Both, "<I>", "</I>", Asking},
             {Yes, Cancel},
             "<I>caf\xC3\xA9 apple</I>\n\xE6\x97\xA5\xE6\x9C\xAC\t\xC3\xA9 apple\nz",
             "\xE6\x97\xA5\xE6\x9C\xAC\t\xC3\xA9 apple"},
            {"a tag with a line break: each line tagged once",
             "a\r\na",
             {&D::Containing, "a", false, &D::StartOfLine, "<UL>\r\n", "", Quiet},
             {},
             "<UL>\na\n<UL>\na",
             ""},
            {"an empty search text matches nothing",
             "apple",
             {&D::Containing, "", false, &D::Both, "<B>", "</B>", Asking},
             {},
             "apple",
             ""},
        };
        // Each case uses its own new document, so one case's insertions cannot affect the next.
        for (const Case& c : cases) {
            TMDIChild* doc = newDocument(c.text);
            run(doc, c.fill, c.answers);
            const std::string text = textOf(doc), selected = doc->Editor().SelectionText();
            // The failure message carries the case name and the actual text, because one loop
            // covers every case.
            QVERIFY2(text == c.result, qPrintable(QString(c.what) + ": " + text.c_str()));
            QVERIFY2(selected == c.selectedAtEnd,
                     qPrintable(QString(c.what) + ": selected " + selected.c_str()));
            // The text is modified, so the document is closed without the save question, which no
            // queued answer would meet.
            doc->CloseWithoutAsking();
        }
    }

    void tagsGoInAsTypedOverWrappedLines() {
        // Lower-case tags leave typed tags alone; a wrapped paragraph is one line here.
        SetupManager->SetLowerCaseTags(true);
        // The 300 w's force the first paragraph to wrap over several screen lines, while "end"
        // still ends that paragraph.
        TMDIChild* doc = newDocument(std::string(300, 'w') + " end\r\nend");
        doc->Editor().SetWordWrap(true);
        // This confirms the paragraph really wrapped before the command runs; otherwise the
        // expected single tag pair would prove nothing.
        QVERIFY(doc->Editor().LineCount() > 2);
        run(doc, {&TIntelliTagDlg::EndingWith, "end", true, &TIntelliTagDlg::Both, "<B>", "</B>",
                  Quiet});
        // Each paragraph gets one pair even though it spans several screen lines, and the tags
        // keep the upper case typed in the dialog although lower-case tags are set.
        QCOMPARE(textOf(doc), "<B>" + std::string(300, 'w') + " end</B>\n<B>end</B>");
    }

    void aRefusedInsertionStopsWithItsMessage() {
        TMDIChild* doc = newDocument("apple\r\napple pie\r\napple");
        // With a limit of 12, "<B>apple</B>" (3+5+4 = 12) fits, but "<B>apple pie</B>" (3+9+4 =
        // 16) does not. The second line is refused, and the third is never reached.
        doc->Editor().SetParaLengthLimit(12);
        // The Ok is queued before `run` so that the error message consumes it and the
        // leftover-answer check in `run` holds.
        prompts_->answerMessage(MsgResult::Ok);
        run(doc, {&TIntelliTagDlg::Containing, "apple", false, &TIntelliTagDlg::Both, "<B>", "</B>",
                  Quiet});
        // Quiet asks no confirmations, so the single question is the error that ended the command.
        QCOMPARE(prompts_->asked().size(), std::size_t(1));
        QCOMPARE(prompts_->asked().back().kind, MsgKind::Error);
        QCOMPARE(textOf(doc), std::string("<B>apple</B>\napple pie\napple"));
    }

    void theDialogStartsAsDescribedAndCancelChangesNothing() {
        TMDIChild* doc = newDocument("apple");
        dialogs_->then([](QDialog& d) {
            auto& dlg = dynamic_cast<TIntelliTagDlg&>(d);
            // QVERIFY returns from the enclosing function on failure, which the int-returning
            // handler cannot do. The immediately called void lambda takes that return instead.
            [&] {
                QVERIFY(dlg.Containing->isChecked());
                QVERIFY(dlg.Both->isChecked());
                QVERIFY(!dlg.CaseSensitive->isChecked());
                QVERIFY(dlg.RequireConfirmation->isChecked());
                QVERIFY(dlg.SearchFor->text().isEmpty() && dlg.FirstTag->text().isEmpty());
                // The second tag is asked for with "both" only.
                dlg.StartOfLine->setChecked(true);
                QVERIFY(!dlg.SecondTag->isEnabled());
            }();
            // Fields are filled before Rejected so that the check below shows Cancel discards
            // entered values, not just empty ones.
            dlg.SearchFor->setText("apple");
            dlg.FirstTag->setText("<B>");
            return int(QDialog::Rejected);
        });
        doc->Action("IntelligentTagInsert1")->trigger();
        // `shown()` lists the titles of the dialogs the double was asked to show, here exactly
        // one.
        QCOMPARE(dialogs_->shown(), QStringList{"Intelligent Tag Insert"});
        QCOMPARE(textOf(doc), std::string("apple"));
    }
};

QTEST_MAIN(IntelliTagInsertTest)
#include "IntelliTagInsertTest.moc"
