/*
 * Builds the link dialog and keeps its URL in step with its parts: every edit of the type, host or
 * file rebuilds the URL field through ComposeURL, while typing in the URL field itself changes
 * nothing else. The two histories are read when the dialog is built, kept in urls_ and hosts_, and
 * written back with the current texts only when OK is pressed; Cancel saves nothing. Browse fills
 * the file field from a chosen file and, for a local path, sets the type and host too.
 */
#include "dialogs/UrlBox.h"

#include "app/FileNames.h"
#include "app/ProgramOptions.h"
#include "dialogs/DialogParts.h"
#include "dialogs/LinkMarkup.h"
#include "platform/Help.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TInsertURLBox::TInsertURLBox(const QString& documentName, qed::TQedEncoding encoding,
                             QWidget* parent)
    : QDialog(parent), documentName_(documentName), encoding_(encoding) {
    setObjectName(QStringLiteral("InsertURLBox"));
    setWindowTitle(QStringLiteral("Link to URL"));

    URLCombo = EditableCombo(this, "URLCombo", {});
    URLTypesCombo = EditableCombo(
        this, "URLTypesCombo",
        {"http://", "ftp://", "file://", "gopher://", "mailto:", "news:", "telnet://"});
    HostCombo = EditableCombo(this, "HostCombo", {});
    FileEdit = NamedLineEdit(this, "FileEdit");
    BrowseBtn = NamedButton(this, "BrowseBtn", "&Browse");
    IncludeLocalPathCheck = new QCheckBox(QStringLiteral("Include Local Path"), this);
    IncludeLocalPathCheck->setObjectName(QStringLiteral("IncludeLocalPathCheck"));
    OKButton = NamedButton(this, "OKButton", "&OK");
    OKButton->setDefault(true);
    CancelButton = NamedButton(this, "CancelButton", "&Cancel");
    HelpButton = NamedButton(this, "HelpButton", "&Help");
    TargetEdit = EditableCombo(this, "TargetEdit", {"_blank", "_self", "_parent", "_top"});

    // The assignment keeps each loaded history in its member for OKButtonClick while the same list
    // fills the combo.
    FillHistoryCombo(URLCombo, urls_ = LoadHistoryFile(HistoryFileName("URLS.HIS")));
    FillHistoryCombo(HostCombo, hosts_ = LoadHistoryFile(HistoryFileName("HOSTS.HIS")));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Enter URL (Uniform Resource Locator):"), this), 0, 0,
                    1, 3);
    grid->addWidget(URLCombo, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("URL type:"), this), 2, 0);
    grid->addWidget(URLTypesCombo, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Host:"), this), 3, 0);
    grid->addWidget(HostCombo, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("File:"), this), 4, 0);
    grid->addWidget(FileEdit, 4, 1);
    grid->addWidget(BrowseBtn, 4, 2);
    grid->addWidget(IncludeLocalPathCheck, 5, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Target:"), this), 6, 0);
    grid->addWidget(TargetEdit, 6, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ButtonRow({OKButton, CancelButton, HelpButton}));
    FixDialogFrame(this, 460);

    // The target combo comes last in the tab order, after the buttons, though it sits above them.
    setTabOrder(URLCombo, URLTypesCombo);
    setTabOrder(URLTypesCombo, HostCombo);
    setTabOrder(HostCombo, FileEdit);
    setTabOrder(FileEdit, BrowseBtn);
    setTabOrder(BrowseBtn, IncludeLocalPathCheck);
    setTabOrder(IncludeLocalPathCheck, OKButton);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, HelpButton);
    setTabOrder(HelpButton, TargetEdit);

    // A hand-typed URL is overwritten as soon as the type, host or file changes.
    connect(URLTypesCombo, &QComboBox::editTextChanged, this, [this] { recompose(); });
    connect(HostCombo, &QComboBox::editTextChanged, this, [this] { recompose(); });
    connect(FileEdit, &QLineEdit::textChanged, this, [this] { recompose(); });
    connect(BrowseBtn, &QPushButton::clicked, this, [this] { BrowseBtnClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] {
        platform::help().showTopic(QStringLiteral("quillant32"), QStringLiteral("link_url"));
    });
}

void TInsertURLBox::recompose() {
    URLCombo->setEditText(
        ComposeURL(URLTypesCombo->currentText(), HostCombo->currentText(), FileEdit->text()));
}

void TInsertURLBox::BrowseBtnClick() {
    const std::optional<QString> chosen = platform::prompts().openFileName(
        QStringLiteral("Select File"), FileDialogFilter, QString(), DialogFolder(documentName_));
    // A cancelled or empty choice leaves every field and the remembered folder as they were.
    if (!chosen || chosen->isEmpty()) return;
    RememberDialogFolder(*chosen);
    const bool local = IncludeLocalPathCheck->isChecked();
    // The type and host are set before the file text, so the URL built from them carries no host.
    if (local) {
        URLTypesCombo->setEditText(QStringLiteral("file://"));
        HostCombo->setEditText(QString());
    }
    // How the file is written depends on the check box and on the folder of the document the link
    // goes into.
    FileEdit->setText(BrowsedFileText(*chosen, local, DocumentFolderOf(documentName_)));
    // Rebuilds once more so the URL reflects all three fields after they are set.
    recompose();
}

void TInsertURLBox::OKButtonClick() {
    // Both histories take the texts shown now, written in the document's encoding.
    SaveHistories({{"URLS.HIS", &urls_, URLCombo->currentText()},
                   {"HOSTS.HIS", &hosts_, HostCombo->currentText()}},
                  encoding_);
    accept();
}
