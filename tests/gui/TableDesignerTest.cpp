// The table designer and the Table Tags commands, through the menus, offscreen.

#include "DesignerTestSupport.h"
#include "WindowTestBase.h"
#include "app/SetupManager.h"
#include "dialogs/CellProp.h"
#include "dialogs/TableDlg.h"
#include "dialogs/TablePreview.h"
#include "platform/doubles/CountingCursor.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The untouched designer's first row: five heading cells.
const std::string kHeadingRow = "<TR> <TH></TH> <TH></TH> <TH></TH> <TH></TH> <TH></TH> </TR>\n";
// Each following row of the untouched designer: a heading cell for the row, then four data cells.
const std::string kDataRow = "<TR> <TH></TH> <TD></TD> <TD></TD> <TD></TD> <TD></TD> </TR>\n";

// The point in the grid's viewport at the middle of a cell.
QPoint cellCentre(TTableDlg& d, int col, int row) {
    // The model index takes row before column, the reverse of this function's arguments.
    // visualRect is in viewport coordinates, which is where the mouse clicks below are sent.
    return d.Table1->visualRect(d.Table1->model()->index(row, col)).center();
}

// Types keys as the keyboard does: each goes to whatever has the focus, the cell's editor
// once typing has opened it.
void type(TTableDlg& d, const QString& keys) {
    for (QChar c : keys) {
        // Until a cell editor exists the grid gets the key. The first letter opens the editor, and
        // focus moves to it, so later keys go there.
        QWidget* to = d.focusWidget() ? d.focusWidget() : d.Table1;
        // Tab goes as a key of its own so the grid moves to the next cell. Other characters are
        // sent through toLatin1, which only fits the plain ASCII typed here.
        if (c == u'\t')
            QTest::keyClick(to, Qt::Key_Tab);
        else
            QTest::keyClick(to, c.toLatin1());
    }
}

} // namespace

// Fixture: every test starts the main window with one new document, doc_, which the table commands
// write into.
class TableDesignerTest : public WindowTestBase {
    Q_OBJECT

    TMDIChild* doc_ = nullptr;

private slots:
    void init() {
        startWindow();
        triggerFileNew(form_->Action("FileNewItem"));
        doc_ = form_->ActiveDocument();
    }
    void cleanup() { stopWindow(); }

    void theUntouchedTableGoesInLineByLine() {
        // Runs twice: uppercase tags through the menu item, then lowercase tags through the tool
        // button.
        for (bool lower : {false, true}) {
            SetupManager->SetLowerCaseTags(lower);
            doc_->Editor().Clear();
            doc_->Editor().InsertString("x");
            form_->SetLastMarkupControl(nullptr);
            // Counts the busy cursor: it must be shown exactly once and be taken down again,
            // leaving a depth of zero.
            platform::CountingCursor cursor;
            dialogs_->then([](QDialog& d) {
                // Clicking OK sets the dialog's result, which is then handed back as the answer.
                static_cast<TTableDlg&>(d).OKButton->click();
                return d.result();
            });
            // The tool button and the menu item open the same designer.
            if (lower)
                form_->Button("TableButton")->click();
            else
                form_->Action("TableDesigner1")->trigger();
            // The default grid is 5 rows by 5 columns: one heading row plus four data rows,
            // inserted straight after the x with no line break before the TABLE tag.
            std::string expected = "x<TABLE BORDER>\n" + kHeadingRow;
            for (int row = 1; row < 5; ++row)
                expected += kDataRow;
            expected += "</TABLE>\n";
            if (lower)
                for (char& ch : expected)
                    ch = char(std::tolower(static_cast<unsigned char>(ch)));
            QCOMPARE(documentText(doc_), expected);
            QCOMPARE(dialogs_->shown().last(), QString("Table Designer"));
            QCOMPARE(cursor.timesShown(), 1);
            QCOMPARE(cursor.depth(), 0);
            QCOMPARE(form_->LastMarkupControl(), nullptr);
        }
        // Cancel inserts nothing.
        doc_->Editor().Clear();
        // Rejected without touching the designer, so nothing is inserted.
        dialogs_->then([](QDialog&) { return int(QDialog::Rejected); });
        form_->Action("TableDesigner1")->trigger();
        QCOMPARE(documentText(doc_), std::string());
    }

    void cellsTypedAndSetThroughTheirPropertiesFollowTheGrid() {
        dialogs_->then([this](QDialog& dialog) {
            auto& d = static_cast<TTableDlg&>(dialog);
            d.show();
            // The grid needs a shown, laid-out viewport for visualRect and the clicks. If it never
            // appears, Rejected inserts nothing, and the comparisons after the trigger fail.
            if (!QTest::qWaitForWindowExposed(&d)) return int(QDialog::Rejected);
            // Typing in a data cell, Tab to the next one.
            d.Table1->setFocus();
            // Row 1, column 1 is the first data cell. "Tea", then Tab moves on to row 1, column 2,
            // which gets "2".
            d.Table1->setCurrentIndex(d.Table1->model()->index(1, 1));
            type(d, "Tea\t2");
            // Right-click on a heading cell: its properties, its text.
            dialogs_->then([](QDialog& c) {
                auto& cell = static_cast<TCellProperty&>(c);
                cell.TextEdit->setText("Item");
                cell.HAlignCombo->setEditText("center");
                cell.NoWrapCheck->setChecked(true);
                return int(QDialog::Accepted);
            });
            // Column 1 of row 0 is a heading cell, so the dialog title reads Table Heading: Col 1,
            // Row 0.
            QTest::mouseClick(d.Table1->viewport(), Qt::RightButton, {}, cellCentre(d, 1, 0));
            // Asked again, the dialog shows what was stored; Cancel keeps it.
            dialogs_->then([](QDialog& c) {
                auto& cell = static_cast<TCellProperty&>(c);
                const bool shown = cell.TextEdit->text() == "Item" &&
                                   cell.HAlignCombo->currentText() == "center" &&
                                   cell.NoWrapCheck->isChecked();
                cell.TextEdit->setText(shown ? "changed" : "not shown");
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(d.Table1->viewport(), Qt::RightButton, {}, cellCentre(d, 1, 0));
            // The keyboard's menu key asks for the current data cell.
            dialogs_->then([](QDialog& c) {
                static_cast<TCellProperty&>(c).VAlignCombo->setEditText("bottom");
                return int(QDialog::Accepted);
            });
            // Row 2, column 2 becomes current. The keyboard menu event's position is not a cell,
            // and the dialog that follows is titled for Col 2, Row 2.
            d.Table1->setCurrentIndex(d.Table1->model()->index(2, 2));
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1), QPoint(1, 1));
            QApplication::sendEvent(d.Table1, &menuKey);
            // Moving row 1 below row 3 by its number: texts move, properties stay.
            d.Table1->verticalHeader()->moveSection(1, 3);
            d.TableCaptionEdit->setText("Prices");
            d.CaptionAlignCombo->setEditText("bottom");
            d.CellPaddingEdit->setText("4");
            d.OKButton->click();
            return d.result();
        });
        form_->Action("TableDesigner1")->trigger();
        // Titles in the order shown: the designer, the two right-clicks on the same heading cell,
        // then the menu key's data cell.
        QCOMPARE(dialogs_->shown(),
                 QStringList({"Table Designer", "Table Heading: Col 1, Row 0",
                              "Table Heading: Col 1, Row 0", "Table Data: Col 2, Row 2"}));
        const std::string text = documentText(doc_);
        const std::string expected =
            "<TABLE BORDER CELLPADDING=\"4\">\n"
            "<CAPTION ALIGN=\"bottom\">Prices</CAPTION>\n"
            "<TR> <TH></TH> <TH ALIGN=\"center\" NOWRAP>Item</TH> <TH></TH> <TH></TH> <TH></TH> "
            "</TR>\n"
            "<TR> <TH></TH> <TD></TD> <TD></TD> <TD></TD> <TD></TD> </TR>\n"
            "<TR> <TH></TH> <TD></TD> <TD VALIGN=\"bottom\"></TD> <TD></TD> <TD></TD> </TR>\n"
            "<TR> <TH></TH> <TD>Tea</TD> <TD>2</TD> <TD></TD> <TD></TD> </TR>\n" +
            kDataRow + "</TABLE>\n";
        // Compared line by line so that a mismatch points at the row that differs.
        QCOMPARE(QString::fromStdString(text).split(u'\n'),
                 QString::fromStdString(expected).split(u'\n'));
    }

    void sizesHeadingsAndTheSourceView() {
        dialogs_->then([this](QDialog& dialog) {
            auto& d = static_cast<TTableDlg&>(dialog);
            // With one row the column headings check is disabled and the row headings check is
            // not. With one column as well, the row headings check is disabled too. Any wrong
            // state rejects, and the shown list then lacks the Source title.
            d.RowSpinEdit->setValue(1);
            const bool oneRow = !d.ColHeadingsCheck->isEnabled() && d.RowHeadingsCheck->isEnabled();
            d.ColSpinEdit->setValue(1);
            const bool oneCol = !d.RowHeadingsCheck->isEnabled();
            d.RowSpinEdit->setValue(2);
            d.ColSpinEdit->setValue(2);
            const bool enabledAgain =
                d.ColHeadingsCheck->isEnabled() && d.RowHeadingsCheck->isEnabled();
            if (!oneRow || !oneCol || !enabledAgain) return int(QDialog::Rejected);
            d.ColHeadingsCheck->setChecked(false);
            d.RowHeadingsCheck->setChecked(false);
            // Every cell is typeable now, the first one included.
            if (!(d.Table1->model()->flags(d.Table1->model()->index(0, 0)) & Qt::ItemIsEditable))
                return int(QDialog::Rejected);
            d.Table1->model()->setData(d.Table1->model()->index(0, 0), "a");
            d.BorderCheckBox->setChecked(false);
            dialogs_->then([](QDialog& p) {
                auto& preview = static_cast<TTablePreview&>(p);
                // The source view shows plain TD cells and no BORDER, since the checkbox was
                // cleared, and no line break after the closing tag.
                return preview.Memo1->toPlainText() == "<TABLE>\n<TR> <TD>a</TD> <TD></TD> </TR>\n"
                                                       "<TR> <TD></TD> <TD></TD> </TR>\n</TABLE>"
                           ? int(QDialog::Accepted)
                           : int(QDialog::Rejected);
            });
            d.SourceButton->click();
            return int(QDialog::Rejected);
        });
        form_->Action("TableDesigner1")->trigger();
        QCOMPARE(dialogs_->shown(), QStringList({"Table Designer", "Table Designer: Source"}));
        QCOMPARE(documentText(doc_), std::string());
    }

    void tableTagCommands() {
        // Each row is an action name with the start and end tags it should wrap around the
        // selection.
        const std::tuple<const char*, const char*, const char*> pairs[] = {
            {"Row1", "<TR>", "</TR>"}, {"Heading2", "<TH>", "</TH>"}, {"Data1", "<TD>", "</TD>"}};
        for (auto [name, start, end] : pairs) {
            doc_->Editor().Clear();
            doc_->Editor().InsertString("cell");
            doc_->Editor().SelectAll(true);
            form_->SetLastMarkupControl(nullptr);
            QVERIFY(doc_->Action(name)->isEnabled());
            doc_->Action(name)->trigger();
            // The selection is wrapped with no line breaks added.
            QCOMPARE(documentText(doc_), std::string(start) + "cell" + end);
            QCOMPARE(form_->LastMarkupControl(), nullptr);
        }
        // Table... with a caption wraps the selection; an empty or cancelled caption does nothing.
        doc_->Editor().Clear();
        doc_->Editor().InsertString("rows");
        doc_->Editor().SelectAll(true);
        prompts_->answerInput(QString("Sales"));
        doc_->Action("Table1")->trigger();
        QCOMPARE(prompts_->asked().back().caption, QString("Table"));
        QCOMPARE(prompts_->asked().back().text, QString("Caption:"));
        // The caption becomes an attribute; a line break follows the start tag and the end tag,
        // but not the selected text.
        QCOMPARE(documentText(doc_), std::string("<TABLE CAPTION=\"Sales\">\nrows</TABLE>\n"));
        QCOMPARE(form_->LastMarkupControl(), nullptr);
        // An empty caption and a cancelled prompt, given as no value, both leave the text as it
        // was.
        for (std::optional<QString> answer :
             {std::optional<QString>(""), std::optional<QString>()}) {
            doc_->Editor().Clear();
            doc_->Editor().InsertString("rows");
            doc_->Editor().SelectAll(true);
            prompts_->answerInput(answer);
            doc_->Action("Table1")->trigger();
            QCOMPARE(documentText(doc_), std::string("rows"));
        }
    }
};

QTEST_MAIN(TableDesignerTest)
#include "TableDesignerTest.moc"
