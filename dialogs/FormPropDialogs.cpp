/*
 * Builds the property dialogs for controls placed by the form designer, plus helpers that turn
 * field text into numbers or lines and back. TFormPropDialog creates and wires the OK, Cancel and
 * Delete buttons. Each subclass constructor builds its own fields in a form layout and passes it
 * to finish, which stacks it above the buttons. Callers read the public field pointers after exec
 * returns Accepted, then check Deleted to tell Delete from OK.
 */
#include "dialogs/FormPropDialogs.h"

#include "dialogs/DialogFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a line edit owned by parent and gives it an object name, so findChild can find it by
// that name.
QLineEdit* field(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

int FieldNumber(const QString& text) {
    bool ok = false;
    // Blanks at either end are ignored: " 12 " gives 12, while "", "abc" or "1.5" fail and give 0.
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString FieldText(int n) {
    // Zero shows as an empty field: FieldText(0) is "" and FieldText(7) is "7", and
    // FieldNumber("") gives the 0 back.
    return n ? QString::number(n) : QString();
}

QStringList BoxLines(const QString& text) {
    if (text.isEmpty()) return {};
    QStringList lines = text.split(u'\n');
    // "a\nb\n" splits into a, b and an empty string, and dropping that leaves two lines; "\n"
    // alone leaves one empty line.
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

TFormPropDialog::TFormPropDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    DeleteButton = new QPushButton(QStringLiteral("&Delete"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Delete also ends the dialog through accept, so exec reports Accepted; Deleted, set first, is
    // what tells it apart from OK.
    connect(DeleteButton, &QPushButton::clicked, this, [this] {
        Deleted = true;
        accept();
    });
}

// Must run once, at the end of each subclass constructor once its fields exist: it installs the
// dialog's single top-level layout, and the fixed size comes from the widgets laid out by then.
void TFormPropDialog::finish(QLayout* fields) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DeleteButton);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

TFormInputProp::TFormInputProp(QWidget* parent)
    : TFormPropDialog(QStringLiteral("Input Properties"), parent) {
    setObjectName(QStringLiteral("FormInputProp"));
    TextEdit = field(this, "TextEdit");
    TextEdit->setMinimumWidth(220);
    Name = field(this, "Name");
    Value = field(this, "Value");
    Size = field(this, "Size");
    MaxLen = field(this, "MaxLen");
    TextLabel = new QLabel(QStringLiteral("Text"), this);
    SizeLabel = new QLabel(QStringLiteral("Size"), this);
    MaxLenLabel = new QLabel(QStringLiteral("MaxLength"), this);
    auto* form = new QFormLayout;
    form->addRow(TextLabel, TextEdit);
    form->addRow(QStringLiteral("Name"), Name);
    form->addRow(QStringLiteral("Value"), Value);
    form->addRow(SizeLabel, Size);
    form->addRow(MaxLenLabel, MaxLen);
    finish(form);
}

// The edits are disabled, but the labels are only repainted in grey (128,128,128) so they look as
// inactive as the fields.
void TFormInputProp::DisableTextAndSizes() {
    for (QLineEdit* e : {TextEdit, Size, MaxLen})
        e->setEnabled(false);
    for (QLabel* l : {TextLabel, SizeLabel, MaxLenLabel}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(128, 128, 128));
        l->setPalette(p);
    }
}

TFormTextAreaProp::TFormTextAreaProp(QWidget* parent)
    : TFormPropDialog(QStringLiteral("TextArea Properties"), parent) {
    setObjectName(QStringLiteral("FormTextAreaProp"));
    NameEdit = field(this, "NameEdit");
    NameEdit->setMinimumWidth(200);
    RowsEdit = field(this, "RowsEdit");
    ColumnsEdit = field(this, "ColumnsEdit");
    WrapCombo = EditableCombo(this, "WrapCombo", {"off", "virtual", "physical"});
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), NameEdit);
    form->addRow(QStringLiteral("Rows"), RowsEdit);
    form->addRow(QStringLiteral("Columns"), ColumnsEdit);
    form->addRow(QStringLiteral("Wrap"), WrapCombo);
    finish(form);
}

TFormSelectProp::TFormSelectProp(QWidget* parent)
    : TFormPropDialog(QStringLiteral("Select Properties"), parent) {
    setObjectName(QStringLiteral("FormSelectProp"));
    NameEdit = field(this, "NameEdit");
    SizeEdit = field(this, "SizeEdit");
    MultipleCheck = new QCheckBox(QStringLiteral("Multiple Select"), this);
    MultipleCheck->setObjectName(QStringLiteral("MultipleCheck"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMinimumSize(260, 140);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), NameEdit);
    form->addRow(QStringLiteral("Size"), SizeEdit);
    // An empty label puts the check box in the field column, in line with the edits above it.
    form->addRow(QString(), MultipleCheck);
    form->addRow(new QLabel(QStringLiteral("Enter items below, one per line."), this));
    // A row with a single widget spans both columns, so the items box takes the full width of the
    // form.
    form->addRow(Memo1);
    finish(form);
}
