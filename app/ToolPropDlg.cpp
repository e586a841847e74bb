/*
 * Edits one tool's title, program, working folder and parameter choice. The constructor loads the
 * fields from a TToolItem, and Item() builds a new one from whatever the fields hold. Browse fills
 * the program field from a file prompt. Nothing is stored here: the caller reads Item() after the
 * dialog is accepted.
 */
#include "app/ToolPropDlg.h"

#include "app/FileNames.h"
#include "platform/Prompts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TToolPropDlg::TToolPropDlg(const TToolItem& item, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ToolPropDlg"));
    setWindowTitle(QStringLiteral("Tool Properties"));
    auto edit = [this](const char* name, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    TitleEdit = edit("TitleEdit", item.Title);
    ProgramEdit = edit("ProgramEdit", item.Program);
    WorkDirEdit = edit("WorkDirEdit", item.WorkDir);
    auto radio = [this](const char* name, const char* caption) {
        auto* r = new QRadioButton(QString::fromLatin1(caption), this);
        r->setObjectName(QString::fromLatin1(name));
        return r;
    };
    NoParamsRadio = radio("NoParamsRadio", "No parameters");
    CurrentFileRadio = radio("CurrentFileRadio", "Use current file name");
    CurrentFileURLRadio = radio("CurrentFileURLRadio", "Use current file name in URL format");
    (item.Param == u"%f"   ? CurrentFileRadio
     : item.Param == u"%u" ? CurrentFileURLRadio
                           : NoParamsRadio)
        ->setChecked(true);

    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    connect(browse, &QPushButton::clicked, this, &TToolPropDlg::BrowseButtonClick);
    auto* programRow = new QHBoxLayout;
    programRow->addWidget(ProgramEdit, 1);
    programRow->addWidget(browse);

    auto* form = new QFormLayout;
    // addRow with a text label gives the label TitleEdit as its buddy, so Alt+T focuses the field.
    form->addRow(QStringLiteral("&Title:"), TitleEdit);
    // A row holding a layout gets no buddy of its own: the label names the field itself.
    auto* programLabel = new QLabel(QStringLiteral("&Program:"), this);
    programLabel->setBuddy(ProgramEdit);
    form->addRow(programLabel, programRow);
    form->addRow(QStringLiteral("&Working dir:"), WorkDirEdit);
    auto* params = new QVBoxLayout;
    params->addWidget(NoParamsRadio);
    params->addWidget(CurrentFileRadio);
    params->addWidget(CurrentFileURLRadio);
    // The empty label keeps the radio buttons lined up under the fields.
    form->addRow(QString(), params);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Width fixed at 427, with the height the layout asks for, and the dialog cannot then be
    // resized.
    resize(427, sizeHint().height());
    setFixedSize(size());
}

TToolItem TToolPropDlg::Item() const {
    // Exactly one radio button is checked, since the constructor checks one and they share a
    // parent. "No parameters" gives an empty Param.
    const QString param = CurrentFileRadio->isChecked()      ? QStringLiteral("%f")
                          : CurrentFileURLRadio->isChecked() ? QStringLiteral("%u")
                                                             : QString();
    return {TitleEdit->text(), ProgramEdit->text(), WorkDirEdit->text(), param};
}

void TToolPropDlg::BrowseButtonClick() {
    // The prompt starts in DialogFolder's folder and offers every file.
    const std::optional<QString> name =
        platform::prompts().openFileName(QStringLiteral("Open"), QStringLiteral("All files (*)|*|"),
                                         QString(), DialogFolder(QString()));
    // Cancelling the prompt leaves ProgramEdit and the remembered folder as they were.
    if (!name) return;
    // Only a chosen file is passed to RememberDialogFolder.
    RememberDialogFolder(*name);
    ProgramEdit->setText(*name);
}
