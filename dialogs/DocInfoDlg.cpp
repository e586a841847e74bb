/*
 * Builds the document-information dialog: four line edits under their labels, with an OK, Cancel
 * and Help row. The edits and buttons are public fields, so the text is set and read directly on
 * them. OK accepts the dialog and Cancel rejects it.
 */
#include "dialogs/DocInfoDlg.h"

#include "dialogs/DialogParts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDocInfoDlg::TDocInfoDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DocInfoDlg"));
    setWindowTitle(QStringLiteral("Document Information"));
    KeywordsEdit = NamedLineEdit(this, "KeywordsEdit");
    DescriptionEdit = NamedLineEdit(this, "DescriptionEdit");
    AuthorEdit = NamedLineEdit(this, "AuthorEdit");
    OwnerEdit = NamedLineEdit(this, "OwnerEdit");
    OKButton = NamedButton(this, "OKButton", "&OK");
    // Being the default button, OK is pressed by Enter in any of the line edits.
    OKButton->setDefault(true);
    CancelButton = NamedButton(this, "CancelButton", "&Cancel");
    HelpButton = NamedButton(this, "HelpButton", "&Help");

    auto* form = new QFormLayout;
    // WrapAllRows puts each label above its field, so the long keywords label does not narrow the
    // edits.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(QStringLiteral("Keywords (separate with commas)"), KeywordsEdit);
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    form->addRow(QStringLiteral("Author"), AuthorEdit);
    form->addRow(QStringLiteral("Owner"), OwnerEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({OKButton, CancelButton, HelpButton}));
    // The width is at least 380 pixels; the height is the layout's natural one, then fixed.
    FixDialogFrame(this, 380);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}
