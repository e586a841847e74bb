// The File menu's commands that open, save and close documents, and the recent files list.

#include "app/MainForm.h"

#include "app/FileNames.h"
#include "app/ProgramOptions.h"
#include "app/Settings.h"
#include "app/TagStripper.h"
#include "app/TextPrinting.h"
#include "document/ChildWin.h"
#include "editor/QedExceptions.h"
#include "editor/qt/QedEditorWidget.h"
#include "platform/BusyCursor.h"
#include "platform/Printing.h"
#include "platform/Prompts.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>

using platform::MsgButtons;
using platform::MsgKind;

// Checks an existing file before any window is made. A folder or a missing file is reported and
// gives null. A read-only file is only warned about and still opens. A new document skips these
// checks, and the name "Untitled" stays as the caption while any other name is made absolute.
TMDIChild* TMainForm::OpenDocument(const QString& fileName, bool isNew) {
    if (!isNew) {
        const FileFacts facts = FactsOf(fileName);
        if (facts.isFolder) {
            platform::prompts().messageBox(QStringLiteral("Error"),
                                           fileName + QStringLiteral(" is a folder, not a file."),
                                           MsgKind::Error, MsgButtons::Ok);
            return nullptr;
        }
        if (!facts.exists) {
            platform::prompts().messageBox(QStringLiteral("Error"),
                                           QStringLiteral("Cannot find file: ") + fileName,
                                           MsgKind::Error, MsgButtons::Ok);
            return nullptr;
        }
        if (facts.readOnly)
            platform::prompts().messageBox(QStringLiteral("Warning"),
                                           QStringLiteral("File is read-only."), MsgKind::Warning,
                                           MsgButtons::Ok);
    }
    auto* child = new TMDIChild;
    const QString caption =
        fileName == QLatin1String("Untitled") ? fileName : AbsoluteFileName(fileName);
    child->SetCaption(caption);
    qed::TQedHtmlEditor& editor = child->Editor();
    // Passed as bytes, so a name that is not UTF-8 still reaches its file.
    editor.SetFileName(FileNameToBytes(isNew ? fileName : caption));
    try {
        // If SetIsOpen throws, the child is deleted before it is added to the MDI area, so no
        // empty window remains, and the exception's text is shown.
        editor.SetIsOpen(!isNew);
    } catch (const std::exception& e) {
        delete child;
        // The reason, as the system gives it: a locked file is only one of them.
        platform::prompts().messageBox(QStringLiteral("File I/O Error"),
                                       QString::fromLocal8Bit(e.what()), MsgKind::Error,
                                       MsgButtons::Ok);
        return nullptr;
    }
    // The sub-window deletes itself, and the child with it, when it closes.
    QMdiSubWindow* sub = mdiArea_->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    child->show();
    mdiArea_->setActiveSubWindow(sub);
    // Focus goes to the editor so typing lands in the new document.
    child->EditorWidget()->setFocus();
    UpdateMenuItems();
    return child;
}

// ---------------------------------------------------------------------------------------------
// Recent files: the entries after "Exit" in the File menu

int TMainForm::exitIndex() const {
    // The recent list counts from this index: the separator is at exitIndex() + 1 and the entries
    // follow it.
    return int(fileMenu_->actions().indexOf(Action("FileExitItem")));
}

QStringList TMainForm::RecentFiles() const {
    QStringList names;
    const QList<QAction*> items = fileMenu_->actions();
    // Separators are skipped, so only entry texts come back, in menu order.
    for (int i = exitIndex() + 1; i < items.size(); ++i)
        if (!items[i]->isSeparator()) names << items[i]->text();
    return names;
}

// Puts the absolute name at the top of the recent list and moves older entries down by text. The
// list grows to four entries, and once it holds four the bottom one drops off. A name already
// listed is added again.
void TMainForm::AddRecentFile(const QString& fileName) {
    const QString name = AbsoluteFileName(fileName);
    const QList<QAction*> items = fileMenu_->actions();
    const int x = exitIndex(), n = int(items.size());
    auto newEntry = [&] {
        QAction* a = fileMenu_->addAction(name);
        a->setObjectName(QStringLiteral("RecentFile"));
        connect(a, &QAction::triggered, this, [this, a] { RecentFileClick(a); });
        return a;
    };
    // Nothing after Exit yet: the separator and the first entry are added.
    if (n == x + 1) {
        fileMenu_->addSeparator();
        newEntry();
        return;
    }
    // Entries sit at x + 2 .. n - 1 after the separator at x + 1; a list read without its
    // separator (no value "1" at start-up) is left as it is.
    if (n < x + 3 || !items[x + 1]->isSeparator()) return;
    // With one to three entries, an action is appended at the bottom; the shift below overwrites
    // its text.
    if (n == x + 3 || n == x + 4 || n == x + 5) newEntry();
    // With entries A and B, a third action is appended. Texts then move down from the bottom, so
    // the third gets B and the second gets A, and the first gets the new name: new, A, B.
    if (n >= x + 3 && n <= x + 6) {
        const QList<QAction*> now = fileMenu_->actions();
        for (int i = int(now.size()) - 1; i > x + 2; --i)
            now[i]->setText(now[i - 1]->text());
        now[x + 2]->setText(name);
    }
}

void TMainForm::RecentFileClick(QAction* entry) {
    // Reads the text at click time, so after the shifts each action opens the name it shows now.
    OpenDocument(entry->text(), false);
}

void TMainForm::readRecentFiles() {
    TSettingsStore store(SettingsKeyPath());
    // Keys "1" to "4", with empty values skipped. Only key "1" adds the separator.
    for (int k = 1; k <= 4; ++k) {
        const QString name = store.ReadString("Recent Files", QString::number(k), QString());
        if (name.isEmpty()) continue;
        if (k == 1) fileMenu_->addSeparator();
        QAction* a = fileMenu_->addAction(name);
        a->setObjectName(QStringLiteral("RecentFile"));
        connect(a, &QAction::triggered, this, [this, a] { RecentFileClick(a); });
    }
}

void TMainForm::writeRecentFiles() {
    TSettingsStore store(SettingsKeyPath());
    // The section is erased first so that a shorter list leaves no old keys behind.
    store.EraseSection("Recent Files");
    const QStringList names = RecentFiles();
    // At most four names are written, numbered from 1 in menu order.
    for (int k = 0; k < names.size() && k < 4; ++k)
        store.WriteString("Recent Files", QString::number(k + 1), names[k]);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TMainForm::FileNewItemClick() {
    // Each new page starts from its properties: title, colours and the skeleton.
    if (TMDIChild* doc = OpenDocument(QStringLiteral("Untitled"), true)) doc->WriteDocumentHead();
}

// Shared by Open, Insert and New from Template. The dialog is preset to the last chosen file's
// bare name and the folder from DialogFolder. On OK the name and its folder are remembered for the
// next dialog of any of the three.
std::optional<QString> TMainForm::askOpenName(const QString& title, const QString& filter) {
    TMDIChild* doc = ActiveDocument();
    const std::optional<QString> chosen = platform::prompts().openFileName(
        title, filter, BareName(openDialogName_), DialogFolder(doc ? doc->Caption() : QString()));
    if (!chosen) return std::nullopt;
    openDialogName_ = *chosen;
    RememberDialogFolder(*chosen);
    return chosen;
}

void TMainForm::FileOpenItemClick() {
    const std::optional<QString> chosen =
        askOpenName(QStringLiteral("Open File"), FileDialogFilter);
    if (!chosen) return;
    OpenDocument(*chosen, false);
    AddRecentFile(*chosen);
}

void TMainForm::FileInsertItemClick() {
    const std::optional<QString> chosen =
        askOpenName(QStringLiteral("Insert File"), FileDialogFilter);
    if (!chosen) return;
    // With no active document the chosen file is not used.
    if (TMDIChild* doc = ActiveDocument()) doc->InsertFileAtCaret(*chosen);
}

void TMainForm::FileCloseItemClick() {
    // Only the active window is closed, through the sub-window's own close handling.
    if (QMdiSubWindow* sub = mdiArea_->activeSubWindow()) sub->close();
}

void TMainForm::FileSaveItemClick() {
    if (TMDIChild* doc = ActiveDocument()) doc->SaveDocument();
}

void TMainForm::FileSaveAsDosItemClick() {
    if (TMDIChild* doc = ActiveDocument()) doc->SaveDocumentAsDos();
}

void TMainForm::FileSaveAsUnixItemClick() {
    if (TMDIChild* doc = ActiveDocument()) doc->SaveDocumentAsUnix();
}

void TMainForm::FileNewTemplateItemClick() {
    const std::optional<QString> chosen =
        askOpenName(QStringLiteral("Document Template"),
                    QStringLiteral("Quillant Pro Templates (*.htt)|*.htt|All files (*.*)|*.*"));
    if (!chosen) return;
    // A template opens as a new Untitled document with the template inserted at its caret. After a
    // successful open the new window is the active one.
    OpenDocument(QStringLiteral("Untitled"), true);
    if (TMDIChild* doc = ActiveDocument()) doc->InsertFileAtCaret(*chosen);
}

namespace {

// The system's reason, decoded in the local 8-bit encoding.
void reportFileError(const std::exception& e) {
    platform::prompts().messageBox(QStringLiteral("File I/O Error"),
                                   QString::fromLocal8Bit(e.what()), MsgKind::Error,
                                   MsgButtons::Ok);
}

} // namespace

void TMainForm::FileSaveNoTagsItemClick() {
    TMDIChild* doc = ActiveDocument();
    // Saves first, so the stripped text comes from the file on disk; a failed or refused save ends
    // the command.
    if (!doc || !doc->SaveDocument()) return;
    const std::optional<QString> chosen = platform::prompts().saveFileName(
        QStringLiteral("Save Without HTML Tags"),
        QStringLiteral("Text Files (*.txt)|*.txt|All files (*.*)|*.*"), QString(),
        DialogFolder(doc->Caption()));
    if (!chosen) return;
    RememberDialogFolder(*chosen);
    // Stripping the document's own file would replace the page by its bare text.
    if (SameFile(*chosen, doc->Caption())) {
        platform::prompts().messageBox(
            QStringLiteral("Save Without HTML Tags"),
            *chosen + QStringLiteral(" is the document's own file.  The text without tags needs "
                                     "a file of its own: nothing was saved."),
            MsgKind::Error, MsgButtons::Ok);
        return;
    }
    try {
        // The busy cursor lasts only while stripping and ends with the try block, before any
        // message box.
        platform::BusyCursor busy;
        StripTagsToFile(doc->Caption(), *chosen);
    } catch (const std::exception& e) {
        reportFileError(e);
        return;
    }
    // The stripped text opens as a document of its own.
    OpenDocument(*chosen, false);
}

void TMainForm::FilePrintItemClick() {
    TMDIChild* doc = ActiveDocument();
    // Printing reads the saved file, so the document is saved first.
    if (!doc || !doc->SaveDocument()) return;
    // Made on first use and kept, so the printer and settings chosen in Print Setup carry over to
    // Print.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Cancelling the printer choice prints nothing.
    if (!platform::printing().choosePrinter(*printer_, doc->Caption())) return;
    try {
        PrintTextFile(*printer_, doc->Caption(), doc->Encoding());
    } catch (const std::exception& e) {
        reportFileError(e);
    }
}

void TMainForm::FilePrintSetupItemClick() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    platform::printing().printerSetup(*printer_);
}
