/*
 * Builds the small dialogs of the Form Tags commands: an INPUT tag, a text area's rows and
 * columns, and a selection list's options. Each constructor lays out its fields above an OK and
 * Cancel row from okCancel, and callers read the fields after exec returns Accepted.
 * TFormInputDlg::Tag passes the fields' current texts to FormInputTag. TSelect::Options reads the
 * grid's rows in order.
 */
#include "dialogs/FormTagDialogs.h"

#include "dialogs/FormTagMarkup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <climits>

namespace {

// OK and Cancel under the fields.
QDialogButtonBox* okCancel(QDialog* d, const QString& ok = QStringLiteral("&OK")) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    // The labels are set here, so the buttons read as given and as &Cancel whatever text the
    // platform style would give them.
    buttons->button(QDialogButtonBox::Ok)->setText(ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    // The box's Ok and Cancel roles emit accepted and rejected; without these connections neither
    // button would close the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return buttons;
}

QLineEdit* edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TFormInputDlg::TFormInputDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormInputDlg"));
    setWindowTitle(QStringLiteral("Input"));
    TypeCombo = new QComboBox(this);
    TypeCombo->setObjectName(QStringLiteral("TypeCombo"));
    // Editable, so a type outside the list can be typed; Tag takes the current text as it stands.
    TypeCombo->setEditable(true);
    TypeCombo->addItems(
        {"Text", "Password", "CheckBox", "Radio", "Submit", "Reset", "Image", "File", "Hidden"});
    NameEdit = edit(this, "NameEdit");
    NameEdit->setMinimumWidth(200);
    SizeEdit = edit(this, "SizeEdit");
    ValueEdit = edit(this, "ValueEdit");
    MaxLengthEdit = edit(this, "MaxLengthEdit");
    Checked = new QCheckBox(QStringLiteral("Checked"), this);
    Checked->setObjectName(QStringLiteral("Checked"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Type"), TypeCombo);
    form->addRow(QStringLiteral("Name"), NameEdit);
    form->addRow(QStringLiteral("Size"), SizeEdit);
    form->addRow(QStringLiteral("Value"), ValueEdit);
    form->addRow(QStringLiteral("Max Length"), MaxLengthEdit);
    form->addRow(QString(), Checked);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
    setFixedSize(sizeHint());
}

QString TFormInputDlg::Tag() const {
    return FormInputTag(TypeCombo->currentText(), NameEdit->text(), SizeEdit->text(),
                        ValueEdit->text(), MaxLengthEdit->text(), Checked->isChecked());
}

TTextAreaDlg::TTextAreaDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TextAreaDlg"));
    setWindowTitle(QStringLiteral("TextArea"));
    auto spin = [this](const char* name) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        // With the full int range the spin boxes never clamp a typed value; both start at 0.
        s->setRange(INT_MIN, INT_MAX);
        s->setValue(0);
        return s;
    };
    RowsEdit = spin("RowsEdit");
    ColsEdit = spin("ColsEdit");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Rows"), RowsEdit);
    form->addRow(QStringLiteral("Cols"), ColsEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // This dialog passes "OK" with no ampersand, so its button has no Alt mnemonic, unlike the
    // default "&OK".
    layout->addWidget(okCancel(this, QStringLiteral("OK")));
    setFixedSize(sizeHint());
}

TSelect::TSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Select"));
    setWindowTitle(QStringLiteral("Select"));
    StringGrid1 = new QTableWidget(OptionRows, 1, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setColumnWidth(0, 210);
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The width is the 210-pixel column plus the frame on both sides plus the vertical scroll bar,
    // so once the 50 rows need scrolling the column still fits without a horizontal bar.
    StringGrid1->setFixedWidth(210 + 2 * StringGrid1->frameWidth() +
                               StringGrid1->verticalScrollBar()->sizeHint().width());
    // At least ten rows of 18 pixels stay visible.
    StringGrid1->setMinimumHeight(18 * 10);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Options:"), this));
    layout->addWidget(StringGrid1);
    layout->addWidget(okCancel(this));
}

QStringList TSelect::Options() const {
    QStringList options;
    for (int row = 0; row < OptionRows; ++row) {
        const QTableWidgetItem* item = StringGrid1->item(row, 0);
        // A cell nobody typed into has no item and reads as empty, so the list always has
        // OptionRows entries, with the empty ones in place.
        options << (item ? item->text() : QString());
    }
    return options;
}
