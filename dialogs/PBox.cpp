/*
 * A dialog for a container element whose tag name the caller supplies; it offers alignment, clear
 * and class as editable combos plus a NOWRAP box, and StartTag passes their current text to
 * ContainerStartTag. EndCheck is not used by StartTag; it is kept for the caller to read along
 * with TagName.
 */
#include "dialogs/PBox.h"

#include "dialogs/DialogFields.h"

#include "dialogs/ComposeMarkup.h"
#include "platform/Help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TPBox::TPBox(const QString& caption, const QString& tagName, QWidget* parent)
    : QDialog(parent), tag_(tagName) {
    setObjectName(QStringLiteral("PBox"));
    setWindowTitle(caption);
    // The lambda only saves passing this to each EditableCombo.
    auto combo = [this](const char* name, const QStringList& items) {
        return EditableCombo(this, name, items);
    };
    AlignCombo = combo("AlignCombo", {"left", "center", "right", "justify"});
    // Alignment opens on "left"; the other combos are left as EditableCombo sets them.
    AlignCombo->setCurrentIndex(0);
    ClearCombo = combo("ClearCombo", {"left", "right", "all"});
    ClassCombo = combo("ClassCombo", {"Abstract", "Appendix", "Chapter", "Section"});
    NoWrapCheck = new QCheckBox(QStringLiteral("NOWRAP"), this);
    NoWrapCheck->setObjectName(QStringLiteral("NoWrapCheck"));
    // The box names the real end tag, "</H2>" for a tag name "H2", and is checked by default.
    EndCheck = new QCheckBox(QStringLiteral("</") + tagName + u'>', this);
    EndCheck->setObjectName(QStringLiteral("EndCheck"));
    EndCheck->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Alignment"), AlignCombo);
    form->addRow(QStringLiteral("Clear"), ClearCombo);
    form->addRow(QStringLiteral("Class"), ClassCombo);
    form->addRow(QString(), NoWrapCheck);
    form->addRow(QString(), EndCheck);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                         QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The help topic is "paragraph" whatever tag name the dialog was given.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] {
        platform::help().showTopic(QStringLiteral("quillant32"), QStringLiteral("paragraph"));
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The size is fixed to what the finished layout needs, so this must follow every addRow and
    // addWidget above.
    setFixedSize(sizeHint());
}

QString TPBox::StartTag() const {
    return ContainerStartTag(tag_, AlignCombo->currentText(), ClassCombo->currentText(),
                             ClearCombo->currentText(), NoWrapCheck->isChecked());
}
