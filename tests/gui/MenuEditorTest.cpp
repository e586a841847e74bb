// The right-button menu editor over a document window: what it offers, dropping, the
// duplicate warning, OK and Cancel, names no longer found, and the popups it rebuilds.

#include "app/MenuEditor.h"
#include "WindowTestBase.h"
#include "app/CustomButtonBar.h"
#include "app/CustomButtonFile.h"
#include "app/Settings.h"
#include "editor/qt/QedEditorWidget.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

using platform::MsgKind;
using platform::MsgResult;

namespace {

// Lists a menu's entries as their action texts, with "-" for each separator, so a whole popup can
// be compared with one list. The popup of a fresh store gives {"-", "Edit Menu...", "-", "Help
// Topic Search..."}.
QStringList entriesOf(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QString("-") : a->text());
    return out;
}

// Reads a list widget's texts from the top row down: the captions the dialog shows, not the
// command names.
QStringList shownOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Linear search for the first target whose Name matches. It returns -1 when the name is not
// offered, which kindOf turns into "(not offered)".
int rowOf(const std::vector<TMenuTarget>& list, const QString& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Name == name) return int(i);
    return -1;
}

} // namespace

class MenuEditorTest : public WindowTestBase {
    Q_OBJECT

    QStringList stored() {
        // The entries come back as "key=value" strings, as the comparisons below show ("0=Bold1").
        return TSettingsStore(SettingsKeyPath()).ReadSection("CustomMenuItems");
    }
    // Writes each name under its index as the key, counting from 0, so the order of the list is
    // the order of the menu.
    void store(const QStringList& names) {
        TSettingsStore s(SettingsKeyPath());
        for (int k = 0; k < names.size(); ++k)
            s.WriteString("CustomMenuItems", QString::number(k), names[k]);
    }
    // Drags the named command from the list of commands onto the menu.
    static void drag(TMenuEditor& dlg, const QString& name) {
        // The press picks the row of the named command in the dialog's list of available targets,
        // and the drop that follows adds that row to the menu list. The press must come first.
        dlg.MenuItemsListBoxMouseDown(rowOf(dlg.Available(), name));
        dlg.RightMouseListBoxDragDrop();
    }

private slots:
    void init() {
        // Writes three custom buttons before the window starts, so the window loads them. The
        // first is captioned "Tbl" and inserts <TABLE>, the second has no caption, and the third
        // is captioned "-". They are the CustomButton1 to CustomButton3 that the offer test
        // expects to see or to miss.
        QDir().mkpath(config_.filePath("quillant32"));
        spit(config_.filePath("quillant32/CUSTOM.HTB"),
             QByteArray::fromStdString(SerializeCustomButtons(
                 {{"Tbl", "<TABLE>", ""}, {"", "<!-- -->", ""}, {"-", "dash", ""}})));
        startWindow();
    }
    void cleanup() {
        // Stops the window before its button file is removed.
        stopWindow();
        QFile::remove(config_.filePath("quillant32/CUSTOM.HTB"));
    }

    // Nothing is stored yet, so the popup holds only the fixed entries.
    void aFreshStoreGivesTheFixedEntriesOnly() {
        TMDIChild* doc = newDocument();
        QCOMPARE(entriesOf(doc->RightButtonMenu()),
                 (QStringList{"-", "Edit Menu...", "-", "Help Topic Search..."}));
    }

    void offersWhatAUserCanRecogniseSortedWithItsKind() {
        TMDIChild* doc = newDocument();
        // The targets come from both the main window and the document.
        const std::vector<TMenuTarget> offered = AvailableTargets(*form_, *doc);
        auto kindOf = [&](const QString& name) {
            const int row = rowOf(offered, name);
            return row < 0 ? QString("(not offered)") : TargetKindName(offered[row].Kind);
        };
        QCOMPARE(kindOf("Bold1"), QString("Menu Item"));        // the document's
        QCOMPARE(kindOf("FileSaveItem"), QString("Menu Item")); // the main window's
        QCOMPARE(kindOf("CustomButton1"), QString("Custom Button"));
        // The captioned buttons of the formatting bar, with their captions.
        QCOMPARE(kindOf("ItalicButton"), QString("Button"));
        // The paragraph button's caption is the pilcrow character.
        QCOMPARE(offered[rowOf(offered, "ParagraphButton")].Caption, QString("\u00B6"));
        QCOMPARE(offered[rowOf(offered, "HeadingButton")].Caption, QString("Hn"));
        QCOMPARE(offered[rowOf(offered, "ItalicButton")].Caption, QString("i"));
        for (const char* absent : {"BoldButton",            // a button without a caption
                                   "CustomButton2",         // a custom button without one
                                   "CustomButton3",         // captioned "-"
                                   "CheckSpelling1",        // hidden
                                   "FileOpenRemoteItem",    // hidden
                                   "ToolsSeparator",        // a separator
                                   "Heading1"})             // a submenu: no command of its own
            QCOMPARE(kindOf(absent), QString("(not offered)"));
        // No offered target has an empty name, an empty caption or a caption of "-".
        for (const TMenuTarget& t : offered) {
            QVERIFY2(!t.Name.isEmpty(), qPrintable(t.Caption));
            QVERIFY2(!t.Caption.isEmpty() && t.Caption != "-", qPrintable(t.Name));
        }
        // The list is checked pair by pair: each shown caption sorts, ignoring case, no later than
        // the one after it.
        for (std::size_t i = 1; i < offered.size(); ++i)
            QVERIFY(ShownCaption(offered[i - 1].Caption)
                        .compare(ShownCaption(offered[i].Caption), Qt::CaseInsensitive) <= 0);
    }

    void droppingThenOkRewritesTheMenuOfThisAndNewWindows() {
        // The other document is opened first, so that doc is the active window when the editor is
        // triggered.
        TMDIChild* other = newDocument();
        TMDIChild* doc = newDocument();
        QStringList shown;
        // The scripted callback runs when the dialog is shown, and its return value becomes the
        // dialog's result.
        dialogs_->then([&](QDialog& d) {
            auto& dlg = static_cast<TMenuEditor&>(d);
            // QCOMPARE returns from the function it sits in, so the checks sit in a lambda that
            // returns void inside this callback, which must return an int.
            [&] {
                QCOMPARE(dlg.windowTitle(), QString("Edit Right Mouse Button Menu"));
                QVERIFY(dlg.width() >= 356 && dlg.height() >= 351);
            }();
            // After these three drops the list reads Bold, Tbl, Hn, in drop order.
            drag(dlg, "Bold1");
            drag(dlg, "CustomButton1");
            drag(dlg, "HeadingButton");
            // The answer is queued before Bold is dropped a second time, because that drop raises
            // the duplicate warning.
            prompts_->answerMessage(MsgResult::Ok);
            drag(dlg, "Bold1");
            // Row 2 is Hn. Moving it up gives Bold, Hn, Tbl, and the selection moves with it to
            // row 1.
            dlg.RightMouseListBox->setCurrentRow(2);
            dlg.UpButtonClick();
            shown = shownOf(dlg.RightMouseListBox);
            [&] { QCOMPARE(dlg.RightMouseListBox->currentRow(), 1); }();
            // OK writes the names in the order shown, numbered from 0.
            dlg.OkButtonClick();
            return dlg.result();
        });
        form_->Action("RightMouseMenu1")->trigger();
        QCOMPARE(prompts_->asked().size(), std::size_t(1));
        // The warning quotes the menu caption "&Bold", while the dialog's list shows "Bold".
        QCOMPARE(prompts_->asked()[0].text, QString("\"&Bold\" is already on the menu."));
        QCOMPARE(prompts_->asked()[0].kind, MsgKind::Warning);
        QCOMPARE(shown, (QStringList{"Bold", "Hn", "Tbl"}));
        QCOMPARE(stored(), (QStringList{"0=Bold1", "1=HeadingButton", "2=CustomButton1"}));
        // The rebuilt popup puts the stored entries first, with their menu captions, then the
        // fixed entries.
        const QStringList rebuilt = {
            "&Bold", "Hn", "Tbl", "-", "Edit Menu...", "-", "Help Topic Search..."};
        QCOMPARE(entriesOf(doc->RightButtonMenu()), rebuilt);
        // The entries run their commands.
        doc->RightButtonMenu()->actions()[2]->trigger();
        doc->RightButtonMenu()->actions()[0]->trigger();
        QCOMPARE(textOf(doc), std::string("<TABLE><B></B>"));
        // The other window keeps its popup; a new one is built from the store.
        QCOMPARE(entriesOf(other->RightButtonMenu()).size(), 4);
        QCOMPARE(entriesOf(newDocument()->RightButtonMenu()), rebuilt);
    }

    void cancelWritesNothing() {
        // The name is stored before the document is opened, so the document's popup is built from
        // it.
        store({"Bold1"});
        TMDIChild* doc = newDocument();
        dialogs_->then([&](QDialog& d) {
            auto& dlg = static_cast<TMenuEditor&>(d);
            drag(dlg, "Italic1");
            dlg.RemoveButtonClick();
            // Returning Rejected stands for Cancel. The drop and the removal above must leave both
            // the store and the popup as they were: Bold plus the four fixed entries makes 5.
            return int(QDialog::Rejected);
        });
        doc->EditRightButtonMenu();
        QCOMPARE(stored(), QStringList{"0=Bold1"});
        QCOMPARE(entriesOf(doc->RightButtonMenu()).first(), QString("&Bold"));
        QCOMPARE(entriesOf(doc->RightButtonMenu()).size(), 5);
    }

    void staleNamesAreSkippedAndDroppedOnOk() {
        // This store holds a name that matches no command, a custom button that does not exist,
        // and Bold1 a second time.
        store({"Bold1", "NoSuchCommand", "CustomButton9", "Italic1", "Bold1"});
        TMDIChild* doc = newDocument();
        QCOMPARE(entriesOf(doc->RightButtonMenu()).mid(0, 2), (QStringList{"&Bold", "&Italic"}));
        QStringList shown;
        dialogs_->then([&](QDialog& d) {
            auto& dlg = static_cast<TMenuEditor&>(d);
            shown = shownOf(dlg.RightMouseListBox);
            dlg.OkButtonClick();
            return dlg.result();
        });
        doc->EditRightButtonMenu();
        // The dialog shows only the two names it can resolve. Bold1 appears once.
        QCOMPARE(shown, (QStringList{"Bold", "Italic"}));
        // OK rewrites the section with the names that remain, numbered again from 0.
        QCOMPARE(stored(), (QStringList{"0=Bold1", "1=Italic1"}));
    }

    // The popup is built while CustomButton1 still exists, so its first entry is captioned "Tbl".
    void aRemovedCustomButtonLeavesAnEntryThatDoesNothing() {
        store({"CustomButton1"});
        TMDIChild* doc = newDocument();
        QCOMPARE(entriesOf(doc->RightButtonMenu()).first(), QString("Tbl"));
        // The button object is destroyed after its popup entry was made.
        delete form_->CustomButtonBar()->FindCustomButton("CustomButton1");
        doc->RightButtonMenu()->actions()[0]->trigger();
        // Running the entry of the deleted button leaves the document empty.
        QCOMPARE(textOf(doc), std::string());
    }

    void theMenuKeyOpensThePopupAtTheCaret() {
        TMDIChild* doc = newDocument();
        doc->activateWindow();
        QWidget* editor = doc->EditorWidget();
        editor->setFocus();
        // The caret rectangle is in editor coordinates. Its bottom-left corner, mapped to global
        // coordinates, is where the popup must appear.
        const QRect caret = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // A keyboard context-menu event carries no position of its own, so null points are passed.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(editor, &key);
        QMenu* menu = doc->RightButtonMenu();
        // QTRY_VERIFY polls until the popup is visible or the timeout runs out.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), editor->mapToGlobal(caret.bottomLeft()));
        menu->close();
        // A right click opens it once, at the click: the press, not the event that follows.
        QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(5, 5),
                                editor->mapToGlobal(QPoint(5, 5)));
        // A mouse context-menu event must leave the popup closed, because the press opens it.
        QApplication::sendEvent(editor, &mouse);
        QVERIFY(!menu->isVisible());
    }

    void theEditorIsReachedByKeyboardToo() {
        TMDIChild* doc = newDocument();
        dialogs_->then([&](QDialog& d) {
            auto& dlg = static_cast<TMenuEditor&>(d);
            // Selecting the row and pressing Add is the keyboard path to the same result that
            // dragging gives.
            dlg.MenuItemsListBox->setCurrentRow(rowOf(dlg.Available(), "Italic1"));
            dlg.AddButtonClick();
            dlg.OkButtonClick();
            return dlg.result();
        });
        // This check runs before the editor opens: the popup holds only its four fixed entries.
        QCOMPARE(doc->RightButtonMenu()->actions().size(), 4);
        doc->EditRightButtonMenu();
        QCOMPARE(stored(), QStringList{"0=Italic1"});
    }
};

// QTEST_MAIN creates the application object and runs each private slot, calling init before each
// test and cleanup after it.
QTEST_MAIN(MenuEditorTest)

#include "MenuEditorTest.moc"
