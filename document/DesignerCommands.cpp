// The document window's designers and its Table Tags and Form Tags commands. None of them is
// remembered as the last markup.

#include "dialogs/FormDesigner.h"
#include "dialogs/FormTagDialogs.h"
#include "dialogs/FormTagMarkup.h"
#include "dialogs/TableDlg.h"
#include "document/ChildWin.h"
#include "document/MainWindowLink.h"
#include "platform/BusyCursor.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QSpinBox>

namespace {

// Returns a callback that centres a dialog over the main window, and does nothing while MainForm
// is null; the table dialog and the form designer get one when built and another when run.
TCentreDialog centreOverMainWindow() {
    return [](QWidget* dialog) {
        if (MainForm) MainForm->CenterOverMainWindow(dialog);
    };
}

} // namespace

// The busy cursor stays for the whole loop, and each line gets its own '\n'. For example,
// {"<TABLE>", "</TABLE>"} becomes two inserts, "<TABLE>\n" and then "</TABLE>\n".
void TMDIChild::insertSourceLines(const QStringList& lines) {
    platform::BusyCursor busy;
    for (const QString& line : lines)
        InsertMarkup(line + u'\n');
}

void TMDIChild::TableWiz1Click() {
    TTableDlg dialog(this, centreOverMainWindow());
    if (RunDialog(dialog, centreOverMainWindow()) == QDialog::Accepted)
        insertSourceLines(dialog.Source);
}

void TMDIChild::FormWiz1Click() {
    TFormDesigner designer(this, centreOverMainWindow());
    if (RunDialog(designer, centreOverMainWindow()) == QDialog::Accepted)
        insertSourceLines(designer.Source);
}

void TMDIChild::Table1Click() {
    const std::optional<QString> caption =
        platform::prompts().inputBox(QStringLiteral("Table"), QStringLiteral("Caption:"), {});
    // Cancel (no value) or an empty caption inserts nothing. Form2Click stops only on cancel, so
    // an empty action still inserts form tags.
    if (!caption || caption->isEmpty()) return;
    const auto [start, end] = TableTags(*caption);
    InsertTagPair(start, end);
}

void TMDIChild::Form2Click() {
    const std::optional<QString> action =
        platform::prompts().inputBox(QStringLiteral("Form"), QStringLiteral("Action:"), {});
    if (!action) return;
    const auto [start, end] = FormTags(*action);
    InsertTagPair(start, end);
}

void TMDIChild::Input1Click() {
    TFormInputDlg dialog(this);
    if (RunDialog(dialog, centreOverMainWindow()) == QDialog::Accepted) InsertMarkup(dialog.Tag());
}

void TMDIChild::TextArea1Click() {
    TTextAreaDlg dialog(this);
    if (RunDialog(dialog, centreOverMainWindow()) != QDialog::Accepted) return;
    // The rows and columns are the spin boxes' values at the moment OK closed the dialog.
    const auto [start, end] = TextAreaTags(dialog.RowsEdit->value(), dialog.ColsEdit->value());
    InsertTagPair(start, end);
}

void TMDIChild::Select1Click() {
    TSelect dialog(this);
    if (RunDialog(dialog, centreOverMainWindow()) != QDialog::Accepted) return;
    // Each text from SelectTexts goes in as separate markup, in the order given.
    for (const QString& text : SelectTexts(dialog.Options()))
        InsertMarkup(text);
}

void TMDIChild::connectDesignerCommands() {
    // Only these five commands are connected here, each by its component name through Action().
    const std::pair<const char*, void (TMDIChild::*)()> handlers[] = {
        {"Table1", &TMDIChild::Table1Click},   {"Form2", &TMDIChild::Form2Click},
        {"Input1", &TMDIChild::Input1Click},   {"TextArea1", &TMDIChild::TextArea1Click},
        {"Select1", &TMDIChild::Select1Click},
    };
    // The array is local and gone once this returns, so each closure copies its member pointer by
    // init-capture. Every trigger runs inside guarded().
    for (auto [name, handler] : handlers)
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler = handler] { guarded([this, handler] { (this->*handler)(); }); });
}
