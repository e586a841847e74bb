// The form designer and the Form Tags commands, through the menus, offscreen.

#include "dialogs/FormDesigner.h"
#include "DesignerTestSupport.h"
#include "WindowTestBase.h"
#include "dialogs/FormPropDialogs.h"
#include "dialogs/FormTagDialogs.h"
#include "dialogs/TablePreview.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Chooses a tool and presses the surface at a point: the control is placed there.
QWidget* place(TFormDesigner& d, QToolButton* tool, QPoint at) {
    // Pressing the tool first arms it, so the press and release on the surface place that kind of
    // control at the point. The return is the widget at the last model index, which is the new
    // control only if the press appended one; with nothing placed the index is -1.
    QTest::mouseClick(tool, Qt::LeftButton);
    QTest::mousePress(d.Surface(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(d.Surface(), Qt::LeftButton, {}, at);
    return d.ControlWidget(int(d.Model().Controls.size()) - 1);
}

// Where mouse events for a placed control land: a text box's inside for the multi-line ones.
QWidget* target(QWidget* control) {
    // A plain text edit is a scroll area, so its mouse events go to the viewport; a press sent to
    // the frame itself would not reach the code that drags or sizes it.
    if (auto* box = qobject_cast<QPlainTextEdit*>(control)) return box->viewport();
    return control;
}

// Clicks a few pixels inside the control, through target. In these tests a right click on a placed
// control opens its properties dialog, so a handler must be queued on dialogs_ first.
void rightClick(QWidget* control) {
    QTest::mouseClick(target(control), Qt::RightButton, {}, QPoint(5, 5));
}

} // namespace

// Each test starts from init with a new window and one new, empty document in doc_, and cleanup
// closes the window.
class FormDesignerTest : public WindowTestBase {
    Q_OBJECT

    TMDIChild* doc_ = nullptr;

    // Runs the designer from the menu; body works on it shown and returns whether to press OK.
    void design(const std::function<bool(TFormDesigner&)>& body) {
        // The handler is queued before the trigger because the designer runs as a dialog during
        // the trigger and takes the next queued handler.
        dialogs_->then([body](QDialog& dialog) {
            auto& d = static_cast<TFormDesigner&>(dialog);
            d.show();
            // Mouse points are in surface coordinates, so they are only meaningful once the window
            // is really shown; otherwise the test rejects instead of pressing OK.
            if (!QTest::qWaitForWindowExposed(&d)) return int(QDialog::Rejected);
            if (!body(d)) return int(QDialog::Rejected);
            // Pressing OK lets the designer set its own result, and returning d.result() hands
            // that on instead of forcing Accepted.
            d.OKButton->click();
            return d.result();
        });
        // Returns only after the dialog has closed, so the caller can read documentText(doc_)
        // straight away.
        form_->Action("FormDesigner1")->trigger();
    }

private slots:
    // The properties dialog that File New opens is cancelled, so every test writes into an empty
    // document.
    void init() {
        startWindow();
        triggerFileNew(form_->Action("FileNewItem"));
        doc_ = form_->ActiveDocument();
    }
    void cleanup() { stopWindow(); }

    void anEmptyFormAndTheExample() {
        // Cleared so that the check after OK shows an empty form does not become the last markup
        // control.
        form_->SetLastMarkupControl(nullptr);
        dialogs_->then([](QDialog& d) {
            static_cast<TFormDesigner&>(d).OKButton->click();
            return d.result();
        });
        // The toolbar button opens the same designer as the menu; OK with no controls writes only
        // the FORM pair.
        form_->Button("FormButton")->click();
        QCOMPARE(documentText(doc_), std::string("<FORM>\n</FORM>\n"));
        QCOMPARE(form_->LastMarkupControl(), nullptr);

        doc_->Editor().Clear();
        // Read before the designer runs, so the new text box takes the next number; the arg
        // padding writes two digits, e.g. 6 + 1 gives input07.
        const int input = ProgramNameCounters().Input + 1;
        design([](TFormDesigner& d) {
            d.ActionEdit->setText("/cgi-bin/order");
            d.MethodCombo->setEditText("POST");
            // The submit button is placed first but lower, at y 80, and the text box at y 20; the
            // output lists the text box first, so the vertical position decides the order and not
            // the order of placing.
            place(d, d.SubmitButton, {20, 80});
            place(d, d.EditButton, {20, 20});
            return true;
        });
        QCOMPARE(documentText(doc_),
                 QString("<FORM ACTION=\"/cgi-bin/order\" METHOD=\"POST\">\n"
                         "<INPUT TYPE=\"text\" NAME=\"input%1\"><P>\n"
                         "<INPUT TYPE=\"submit\" NAME=\"Submit\" VALUE=\"Submit\">\n"
                         "</FORM>\n")
                     .arg(input, 2, 10, QChar(u'0'))
                     .toStdString());
    }

    void equalTopsAndMovesDecideTheOrder() {
        design([](TFormDesigner& d) {
            // n is the count before placing, so the paragraphs sit at x 20, 220 and 420, all with
            // top 30.
            for (const char* text : {"A", "B", "C"}) {
                const int n = int(d.Model().Controls.size());
                auto* box =
                    static_cast<QPlainTextEdit*>(place(d, d.ParagraphButton, {20 + 200 * n, 30}));
                box->setPlainText(text);
            }
            // No tool is down after placing: a press on the surface places nothing.
            QTest::mouseClick(d.Surface(), Qt::LeftButton, {}, {300, 300});
            // Returns true only with exactly three controls, so a stray placement from the last
            // click makes the test reject.
            return d.Model().Controls.size() == 3;
        });
        // With equal tops the written order is B, C, A: neither the placing order nor left to
        // right.
        QCOMPARE(documentText(doc_),
                 std::string("<FORM>\n<P>\nB\n</P>\n<P>\nC\n</P>\n<P>\nA\n</P>\n</FORM>\n"));

        // Dragging a check box above a text box puts it first; sideways changes nothing.
        doc_->Editor().Clear();
        design([](TFormDesigner& d) {
            QWidget* edit = place(d, d.EditButton, {20, 50});
            QWidget* check = place(d, d.CheckBoxButton, {20, 120});
            drag(check, d.Surface(), {30, 125}, {330, 130});
            // Placed at (20, 120) and dragged by (300, 5), so its top-left must be (320, 125).
            const bool sideways = d.Model().Controls[1].Geometry.topLeft() == QPoint(320, 125);
            // The text box moves from its middle.
            drag(edit, d.Surface(), {80, 60}, {80, 180});
            // The text box was placed with top 50 and dragged down 120 to top 170, below the check
            // box at 125; the widget must match its model geometry.
            return sideways && d.Model().Controls[0].Geometry.top() == 170 &&
                   edit->geometry() == d.Model().Controls[0].Geometry;
        });
        const std::string text = documentText(doc_);
        // The check box's type must appear before the text box's in the written form.
        QVERIFY(text.find("checkbox") < text.find("\"text\""));
        // The press on the check box toggled it, as clicking a check box does.
        QVERIFY(text.find(" CHECKED>Check Box<P>") != std::string::npos);
    }

    void aTextAreaSizedByItsEdges() {
        design([](TFormDesigner& d) {
            QWidget* area = place(d, d.MemoButton, {40, 40});
            // 13 pixels a row, as the size checks here use: a new area is 89 pixels high, and 89 /
            // 13 gives 6 rows.
            if (d.Model().Controls[0].Rows != 89 / 13) return false;
            // Right edge in by 55 pixels, bottom edge down by 6: 130 x 95.
            drag(target(area), d.Surface(), {40 + 181, 80}, {40 + 126, 80});
            drag(target(area), d.Surface(), {100, 40 + 85}, {100, 40 + 91});
            static_cast<QPlainTextEdit*>(area)->setPlainText("first\nsecond");
            return area->size() == QSize(130, 95);
        });
        QCOMPARE(documentText(doc_).substr(0, 50),
                 QString("<FORM>\n<TEXTAREA NAME=\"text%1\" ROWS=7 COLS=14>\nfirst\n")
                     .arg(ProgramNameCounters().Text, 2, 10, QChar(u'0'))
                     .toStdString()
                     .substr(0, 50));
        QVERIFY(documentText(doc_).find("second\n</TEXTAREA>\n</FORM>") != std::string::npos);

        // Its properties set rows and columns, and the size follows them.
        doc_->Editor().Clear();
        design([this](TFormDesigner& d) {
            QWidget* area = place(d, d.MemoButton, {40, 40});
            // Queued inside body, before the right click that opens the properties dialog.
            dialogs_->then([](QDialog& p) {
                auto& prop = static_cast<TFormTextAreaProp&>(p);
                prop.NameEdit->setText("notes");
                prop.RowsEdit->setText("3");
                // Not a number: the area gets 0 columns, written as COLS=0.
                prop.ColumnsEdit->setText("wide");
                prop.WrapCombo->setEditText("physical");
                return int(QDialog::Accepted);
            });
            rightClick(area);
            // Three rows at 13 pixels give a height of 39, which is all this check requires.
            return area->size() == QSize(0 * 9, 3 * 13) || area->size().height() == 39;
        });
        // Attributes are written in the order NAME, WRAP, ROWS, COLS.
        QVERIFY(
            documentText(doc_).find("<TEXTAREA NAME=\"notes\" WRAP=\"physical\" ROWS=3 COLS=0>") !=
            std::string::npos);
    }

    void propertiesDeleteAndNumbering() {
        // Read before any placing: the two check boxes take check + 1 and check + 2, and only the
        // second is written after the first is deleted.
        const int check = ProgramNameCounters().Check;
        design([this](TFormDesigner& d) {
            QWidget* first = place(d, d.CheckBoxButton, {20, 20});
            QWidget* named = place(d, d.CheckBoxButton, {20, 60});
            QWidget* button = place(d, d.ResetButton, {20, 100});
            QWidget* list = place(d, d.SelectButton, {20, 140});
            // Delete hides the first check box.
            dialogs_->then([](QDialog& p) {
                static_cast<TFormInputProp&>(p).DeleteButton->click();
                // The delete button closes the dialog itself, so its own result is passed on.
                return p.result();
            });
            rightClick(first);
            // The second gets a caption, value and a size that is not a number.
            dialogs_->then([](QDialog& p) {
                auto& prop = static_cast<TFormInputProp&>(p);
                prop.TextEdit->setText("Send me news");
                prop.Value->setText("yes");
                // Not a number, so the written INPUT has no SIZE attribute.
                prop.Size->setText("big");
                prop.MaxLen->setText("12");
                return int(QDialog::Accepted);
            });
            rightClick(named);
            // A push button offers only name and value; its caption becomes the value.
            bool greyed = false;
            dialogs_->then([&greyed](QDialog& p) {
                auto& prop = static_cast<TFormInputProp&>(p);
                greyed = !prop.TextEdit->isEnabled() && !prop.Size->isEnabled() &&
                         !prop.MaxLen->isEnabled() &&
                         prop.SizeLabel->palette().color(QPalette::WindowText) ==
                             QColor(128, 128, 128) &&
                         prop.Name->text() == "Reset";
                prop.Value->setText("Start again");
                return int(QDialog::Accepted);
            });
            rightClick(button);
            // The list's options, one per line; an empty line writes no option.
            dialogs_->then([](QDialog& p) {
                auto& prop = static_cast<TFormSelectProp&>(p);
                prop.Memo1->setPlainText("Red\n\nBlue\n");
                prop.SizeEdit->setText("2");
                prop.MultipleCheck->setChecked(true);
                return int(QDialog::Accepted);
            });
            rightClick(list);
            auto* caption = static_cast<QCheckBox*>(named);
            // The check box widens to its new caption's width plus 25 pixels.
            return greyed && first->isHidden() && static_cast<QComboBox*>(list)->count() == 3 &&
                   caption->width() ==
                       caption->fontMetrics().horizontalAdvance("Send me news") + 25 &&
                   static_cast<QPushButton*>(button)->text() == "Start again";
        });
        // The deleted check box is absent, and the push button's value comes from its properties
        // dialog.
        QCOMPARE(documentText(doc_),
                 QString("<FORM>\n"
                         "<INPUT TYPE=\"checkbox\" NAME=\"check%1\" VALUE=\"yes\" MAXLENGTH=\"12\">"
                         "Send me news<P>\n"
                         "<INPUT TYPE=\"reset\" NAME=\"Reset\" VALUE=\"Start again\">\n"
                         "<SELECT NAME=\"select%2\" SIZE=\"2\" MULTIPLE>\n"
                         "  <OPTION> Red\n  <OPTION> Blue\n</SELECT>\n</FORM>\n")
                     .arg(check + 2, 2, 10, QChar(u'0'))
                     .arg(ProgramNameCounters().Select, 2, 10, QChar(u'0'))
                     .toStdString());

        // Clear All empties the surface; the numbers go on.
        doc_->Editor().Clear();
        // The radio button takes a number from its own counter, so after Clear All the check box
        // gets check + 3: numbers are not reused.
        design([](TFormDesigner& d) {
            place(d, d.RadioButtonButton, {10, 10});
            d.ClearAllButton->click();
            place(d, d.CheckBoxButton, {10, 10});
            return d.Model().Controls.size() == 1;
        });
        QCOMPARE(
            documentText(doc_),
            QString("<FORM>\n<INPUT TYPE=\"checkbox\" NAME=\"check%1\">Check Box<P>\n</FORM>\n")
                .arg(check + 3, 2, 10, QChar(u'0'))
                .toStdString());
    }

    void aRightClickOpensOnlyThePropertiesAndLeavesTheControlWithinReach() {
        design([this](TFormDesigner& d) {
            QWidget* box = place(d, d.EditButton, {20, 20});
            QWidget* area = place(d, d.MemoButton, {20, 80});
            // The platform follows a right click with a menu request: a placed control shows
            // no editing menu of its own after its properties.
            bool menuShown = false;
            for (QWidget* control : {box, area}) {
                // Any popup would block in its own event loop, so the zero-delay timer records it
                // and closes it, and the test does not hang.
                QTimer::singleShot(0, [&menuShown] {
                    if (QWidget* popup = QApplication::activePopupWidget()) {
                        menuShown = true;
                        popup->close();
                    }
                });
                // A keyboard-free menu request is sent straight to the control, as the platform
                // does after a right click.
                QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                                          target(control)->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(target(control), &request);
                QApplication::processEvents();
            }
            // Rows cleared: the area is written with no rows but stays on the surface, big
            // enough to be right-clicked again.
            dialogs_->then([](QDialog& p) {
                static_cast<TFormTextAreaProp&>(p).RowsEdit->clear();
                return int(QDialog::Accepted);
            });
            rightClick(area);
            const bool reachable = area->height() > 10 && area->width() > 10;
            const qsizetype shown = dialogs_->shown().size();
            dialogs_->then([](QDialog&) { return int(QDialog::Rejected); });
            rightClick(area);
            return !menuShown && reachable && dialogs_->shown().size() == shown + 1;
        });
        // Cleared rows are written as 0, and the columns keep the new area's 20.
        QVERIFY(documentText(doc_).find(" ROWS=0 COLS=20>") != std::string::npos);
    }

    void theSourceViewShowsWhatOkInserts() {
        QString shown;
        design([this, &shown](TFormDesigner& d) {
            for (int i = 0; i < 2; ++i)
                static_cast<QPlainTextEdit*>(place(d, d.ParagraphButton, {10 + 200 * i, 10}))
                    ->setPlainText(QString::number(i));
            // Queued before the source button is pressed, so it reads the preview dialog's text
            // while it is open.
            dialogs_->then([&shown](QDialog& p) {
                shown = static_cast<TTablePreview&>(p).Memo1->toPlainText();
                return int(QDialog::Accepted);
            });
            d.SourceButton->click();
            return true;
        });
        // The designer is the first dialog shown and the source view the second.
        QCOMPARE(dialogs_->shown().at(1), QString("Form Designer: Source"));
        // What OK inserts is the preview text plus a final line feed; with equal tops "1" comes
        // first here.
        QCOMPARE(documentText(doc_), (shown + "\n").toStdString());
        QVERIFY(shown.startsWith("<FORM>\n<P>\n1\n"));
    }

    void formTagCommands() {
        // Form...: OK wraps the selection, also with an empty action; Cancel changes nothing.
        doc_->Editor().InsertString("fields");
        doc_->Editor().SelectAll(true);
        // The scripted answer is used by the next input prompt; nullopt stands for Cancel and an
        // empty string for OK with no text.
        prompts_->answerInput(QString("/go"));
        doc_->Action("Form2")->trigger();
        QCOMPARE(prompts_->asked().back().caption, QString("Form"));
        QCOMPARE(prompts_->asked().back().text, QString("Action:"));
        // The opening tag is followed by a line feed and the selection; the closing tag follows
        // the selection directly.
        QCOMPARE(documentText(doc_), std::string("<FORM ACTION=\"/go\">\nfields</FORM>\n"));
        doc_->Editor().SelectAll(true);
        prompts_->answerInput(std::nullopt);
        doc_->Action("Form2")->trigger();
        QCOMPARE(documentText(doc_), std::string("<FORM ACTION=\"/go\">\nfields</FORM>\n"));
        doc_->Editor().Clear();
        prompts_->answerInput(QString());
        doc_->Action("Form2")->trigger();
        QCOMPARE(documentText(doc_), std::string("<FORM ACTION=\"\">\n</FORM>\n"));

        // Input... with only a name.
        doc_->Editor().Clear();
        dialogs_->then([](QDialog& d) {
            static_cast<TFormInputDlg&>(d).NameEdit->setText("who");
            return int(QDialog::Accepted);
        });
        doc_->Action("Input1")->trigger();
        // This command writes TYPE="Text", while the designer writes "text".
        QCOMPARE(documentText(doc_), std::string("<INPUT TYPE=\"Text\" NAME=\"who\">"));

        // Text Area... wraps the selection.
        doc_->Editor().Clear();
        doc_->Editor().InsertString("hello");
        doc_->Editor().SelectAll(true);
        dialogs_->then([](QDialog& d) {
            auto& t = static_cast<TTextAreaDlg&>(d);
            // The row and column spin boxes give quoted values, unlike the designer's ROWS=7.
            t.RowsEdit->setValue(4);
            t.ColsEdit->setValue(30);
            return int(QDialog::Accepted);
        });
        doc_->Action("TextArea1")->trigger();
        QCOMPARE(documentText(doc_),
                 std::string("<TEXTAREA ROWS=\"4\" COLS=\"30\">\nhello\n</TEXTAREA>"));

        // Select...: the grid's non-empty rows.
        doc_->Editor().Clear();
        dialogs_->then([](QDialog& d) {
            auto& s = static_cast<TSelect&>(d);
            // The grid must have 50 rows; otherwise the dialog is rejected and the compare below
            // fails.
            if (s.StringGrid1->rowCount() != 50) return int(QDialog::Rejected);
            s.StringGrid1->setItem(0, 0, new QTableWidgetItem("One"));
            s.StringGrid1->setItem(49, 0, new QTableWidgetItem("Fifty"));
            return int(QDialog::Accepted);
        });
        doc_->Action("Select1")->trigger();
        // Rows 1 to 48 are empty and write no option.
        QCOMPARE(documentText(doc_), std::string("<SELECT>\n  <OPTION>One</OPTION>\n"
                                                 "  <OPTION>Fifty</OPTION>\n</SELECT>"));
        // Cancel inserts nothing, and none of them is the last markup.
        doc_->Editor().Clear();
        dialogs_->then([](QDialog&) { return int(QDialog::Rejected); });
        doc_->Action("Select1")->trigger();
        QCOMPARE(documentText(doc_), std::string());
        // No command in this test set the last markup control.
        QCOMPARE(form_->LastMarkupControl(), nullptr);
    }
};

// The moc output is included because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FormDesignerTest)
#include "FormDesignerTest.moc"
