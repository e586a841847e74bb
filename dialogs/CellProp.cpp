/*
 * Builds a fixed-size dialog for one table cell: its text, horizontal and vertical alignment in
 * editable combos, and a NoWrap box, with OK and Cancel. The caller runs it and reads the public
 * widgets directly, both to fill them and to read what was chosen.
 */
#include "dialogs/CellProp.h"

#include "dialogs/DialogFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCellProperty::TCellProperty(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CellProperty"));
    // Every combo goes through EditableCombo with this dialog as its parent.
    auto combo = [this](const char* name, const QStringList& items) {
        return EditableCombo(this, name, items);
    };
    HAlignCombo = combo("HAlignCombo", {"left", "center", "right"});
    // The empty item lets the vertical alignment be left unset.
    VAlignCombo = combo("VAlignCombo", {"top", "center", "bottom", ""});
    TextEdit = new QLineEdit(this);
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    TextEdit->setMinimumWidth(240);
    NoWrapCheck = new QCheckBox(QStringLiteral("NoWrap"), this);
    NoWrapCheck->setObjectName(QStringLiteral("NoWrapCheck"));
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // OK and Cancel only close the dialog with its result; reading the fields is left to the
    // caller.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // The text comes first, as the dialog shows it.
    setTabOrder(TextEdit, HAlignCombo);
    setTabOrder(HAlignCombo, VAlignCombo);
    setTabOrder(VAlignCombo, NoWrapCheck);
    // The text field gets focus when the dialog opens.
    TextEdit->setFocus();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Text"), TextEdit);
    form->addRow(QStringLiteral("Horizontal Alignment"), HAlignCombo);
    form->addRow(QStringLiteral("Vertical Alignment"), VAlignCombo);
    form->addRow(QString(), NoWrapCheck);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The size is fixed to what the layout asks for, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}
