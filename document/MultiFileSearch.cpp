// The Multi-File Search and Replace dialogs and the run over the chosen files.

#include "document/MultiFileSearch.h"

#include "app/FileNames.h"
#include "document/ChildWin.h"
#include "document/MainWindowLink.h"
#include "document/MultiFileReplace.h"
#include "document/ReloadChanged.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using platform::MsgButtons;
using platform::MsgKind;

// Shows text in an Information box with only an OK button.
void inform(const QString& text) {
    platform::prompts().messageBox(QStringLiteral("Information"), text, MsgKind::Information,
                                   MsgButtons::Ok);
}

// The folder the dialog opens in: the one last used, at first the active document's.
QString& lastFolder() {
    // Function-local static: empty until the first run stores a folder, then kept for later
    // dialogs while the program runs.
    static QString folder;
    return folder;
}

QString startFolder(const QString& activeDocumentName) {
    // The stored folder is used only while it is still a directory. Otherwise the active
    // document's folder is used when its name is an absolute path, and the home folder when it is
    // not.
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) return lastFolder();
    if (QFileInfo(activeDocumentName).isAbsolute()) {
        const QString dir = QFileInfo(activeDocumentName).absolutePath();
        if (QFileInfo(dir).isDir()) return dir;
    }
    return QDir::homePath();
}

// A folder on one line that never widens the dialog: a long one is shortened in the middle,
// where it is least telling, and shown whole in the tool tip.
class TFolderLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Zero width in both hints lets the layout give the label whatever width the other rows set.
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Painted here instead of by QLabel, so the shown text is elided to the label's current width
    // while text() and the tool tip keep the whole folder.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()),
                              foregroundRole());
    }
};

} // namespace

TMFSRDlg::TMFSRDlg(const QString& folder, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Multi-File Search and Replace"));
    FindEdit = new QLineEdit(this);
    ReplaceEdit = new QLineEdit(this);
    MatchCase = new QCheckBox(QStringLiteral("Match case"), this);
    DirLabel = new TFolderLabel(this);
    Mask = new QComboBox(this);
    // Editable, so any mask such as "*.htm;*.css" can be typed; each edit refills the file list.
    Mask->setEditable(true);
    // Added before the signal is connected, so the list is first filled by SetDirectory at the end
    // of the constructor.
    Mask->addItems({QStringLiteral("*.htm"), QStringLiteral("*.txt"), QStringLiteral("*.*")});
    FileListBox1 = new QListWidget(this);
    // Several files may be chosen at once, with Shift and Ctrl.
    FileListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BrowseButton = new QPushButton(QStringLiteral("&Browse..."), this);
    SelectAllButton = new QPushButton(QStringLiteral("&Select All"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Text to find:"), FindEdit);
    form->addRow(QStringLiteral("Replace with:"), ReplaceEdit);
    form->addRow(QString(), MatchCase);
    form->addRow(QStringLiteral("Directory:"), DirLabel);
    form->addRow(QStringLiteral("Mask:"), Mask);
    auto* side = new QHBoxLayout;
    side->addWidget(BrowseButton);
    side->addWidget(SelectAllButton);
    side->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Modify these files:"), this));
    layout->addWidget(FileListBox1);
    layout->addLayout(side);
    layout->addWidget(buttons);

    connect(Mask, &QComboBox::currentTextChanged, this, [this] { MaskEditChange(); });
    connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    connect(SelectAllButton, &QPushButton::clicked, this, [this] { SelectAllButtonClick(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKButtonClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    SetDirectory(folder);
    // Sized now, so that centring over the main window uses the size it shows with.
    resize(sizeHint().expandedTo(QSize(440, 0)));
}

void TMFSRDlg::SetDirectory(const QString& folder) {
    folder_ = folder;
    DirLabel->setText(folder);
    DirLabel->setToolTip(folder);
    // Refilling the list drops the selection, so changing folders means choosing files again.
    MaskEditChange();
}

void TMFSRDlg::MaskEditChange() {
    FileListBox1->clear();
    // Names pass through FileNameToBytes and back, the same conversion the run uses on the
    // selected items.
    const std::string mask = FileNameToBytes(Mask->currentText());
    for (const std::string& name : ListFolderFiles(FileNameToBytes(folder_), mask))
        FileListBox1->addItem(FileNameFromBytes(name));
}

void TMFSRDlg::SelectAllButtonClick() {
    FileListBox1->selectAll();
}

void TMFSRDlg::BrowseButtonClick() {
    const std::optional<QString> chosen =
        platform::prompts().chooseFolder(QStringLiteral("Select Directory"), folder_);
    // A cancelled folder chooser gives no value and leaves the folder as it was.
    if (chosen) SetDirectory(*chosen);
}

// Only these two checks guard accepting. An empty replacement passes, and the run then rewrites no
// file, each file getting a line with 0.
void TMFSRDlg::OKButtonClick() {
    if (FileListBox1->selectedItems().isEmpty())
        inform(QStringLiteral("No files selected."));
    else if (FindEdit->text().isEmpty())
        inform(QStringLiteral("Nothing to find."));
    else
        accept();
}

TMFSRResultsDlg::TMFSRResultsDlg(const QStringList& lines, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Search and Replace Results"));
    ListBox1 = new QListWidget(this);
    ListBox1->addItems(lines);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setDefault(true);
    OpenSelectedButton = new QPushButton(QStringLiteral("&Open Selected"), this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    row->addWidget(OpenSelectedButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Replacements were made in these files:"), this));
    layout->addWidget(ListBox1);
    layout->addLayout(row);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(OpenSelectedButton, &QPushButton::clicked, this, [this] { Button2Click(); });
    resize(sizeHint().expandedTo(QSize(520, 0)));
}

void TMFSRResultsDlg::Button2Click() {
    const QListWidgetItem* item = ListBox1->currentItem();
    // The current item must also be selected, so a cleared selection opens nothing.
    if (!item || !item->isSelected()) return;
    const std::string path = PathOfResultLine(FileNameToBytes(item->text()));
    // A line that is not a result line gives an empty path and is ignored. The results dialog
    // stays open, so several files can be opened in turn.
    if (!path.empty() && MainForm) MainForm->OpenDocument(FileNameFromBytes(path), false);
}

void MFFR1Click(QWidget* parent, const QString& activeDocumentName) {
    TMFSRDlg dialog(startFolder(activeDocumentName), parent);
    if (MainForm) MainForm->CenterOverMainWindow(&dialog);
    const int result = platform::dialogRunner().exec(dialog);
    // The folder browsed to is kept even when the dialog is cancelled.
    const QString folder = dialog.Directory();
    lastFolder() = folder;
    if (result != QDialog::Accepted) return;
    const std::u32string find = dialog.FindEdit->text().toStdU32String();
    const std::u32string replace = dialog.ReplaceEdit->text().toStdU32String();
    if (find.empty()) return;

    std::vector<std::string> names;
    // The selected names come in list order, which is the sorted order from ListFolderFiles.
    for (int i = 0; i < dialog.FileListBox1->count(); ++i)
        if (const QListWidgetItem* item = dialog.FileListBox1->item(i); item->isSelected())
            names.push_back(FileNameToBytes(item->text()));

    // Shown only when the run takes longer than a moment; Cancel keeps the results so far.
    QProgressDialog progress(QStringLiteral("Replacing in files..."), QStringLiteral("Cancel"), 0,
                             int(names.size()), parent);
    // Window-modal, so setValue processes events, which is how a Cancel click is seen between
    // files.
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the run is still going after 500 ms.
    progress.setMinimumDuration(500);
    const TReplaceRun run =
        ReplaceInFiles(FileNameToBytes(folder), names, find, replace, dialog.MatchCase->isChecked(),
                       DefaultEncodingSetting(), [&](std::size_t done) {
                           // Called before each file with the number finished. Answering false
                           // ends the run, and the files finished by then are still committed.
                           progress.setValue(int(done));
                           return !progress.wasCanceled();
                       });
    // Hides the progress dialog before any message or result is shown.
    progress.reset();
    // The error naming the file comes first; the lines of files done before it still follow.
    if (!run.Error.empty())
        platform::prompts().messageBox(QStringLiteral("Error"), FileNameFromBytes(run.Error),
                                       MsgKind::Error, MsgButtons::Ok);
    // Open windows of changed files read them again before anything else is done.
    ReloadChangedDocuments(parent, ChangedFilesOfRun(run.Lines));
    // The results dialog is always shown, even after a cancel or an error. It lists every file
    // done, including those with 0 replacements.
    QStringList lines;
    for (const std::string& line : run.Lines)
        lines << FileNameFromBytes(line);
    TMFSRResultsDlg results(lines, parent);
    if (MainForm) MainForm->CenterOverMainWindow(&results);
    platform::dialogRunner().exec(results);
}
