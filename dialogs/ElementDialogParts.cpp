/*
 * Builds the controls that the element dialogs share and finishes each dialog. FinishDialog adds
 * the fields, then OK, cancel and an optional Help button, connects them to accept, reject and the
 * help topic, fixes the frame, and returns the buttons for the dialog to keep. TColorSample paints
 * a chosen colour or the parent's window colour.
 */
#include "dialogs/ElementDialogParts.h"

#include "dialogs/DialogParts.h"
#include "platform/Help.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* NumberEdit(QWidget* parent, const char* name, int min, int max) {
    QLineEdit* e = NamedLineEdit(parent, name);
    // The validator is a child of the edit, so it is deleted with the edit and findChild can reach
    // it later. QIntValidator lets the field stay empty.
    e->setValidator(new QIntValidator(min, max, e));
    return e;
}

QComboBox* ListCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    // Index -1 means no item is chosen, so currentText() is empty until the user picks one.
    c->setCurrentIndex(-1);
    return c;
}

QCheckBox* NamedCheck(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

TDialogButtons FinishDialog(QDialog* dialog, QLayout* fields, const char* cancelCaption,
                            const QString& helpTopic) {
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(fields);
    TDialogButtons b;
    b.OK = NamedButton(dialog, "OKButton", "&OK");
    b.OK->setDefault(true);
    b.Cancel = NamedButton(dialog, "CancelButton", cancelCaption);
    QObject::connect(b.OK, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    if (helpTopic.isEmpty()) {
        layout->addLayout(ButtonRow({b.OK, b.Cancel}));
    } else {
        b.Help = NamedButton(dialog, "HelpButton", "&Help");
        b.Help->setAutoDefault(true);
        // The topic is captured by value, because the lambda outlives this call.
        QObject::connect(b.Help, &QPushButton::clicked, dialog, [helpTopic] {
            platform::help().showTopic(QStringLiteral("quillant32"), helpTopic);
        });
        layout->addLayout(ButtonRow({b.OK, b.Cancel, b.Help}));
    }
    // A minimum width of 0 leaves the dialog at its natural size.
    FixDialogFrame(dialog, 0);
    return b;
}

TColorSample::TColorSample(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Shape1"));
    setFrameShape(QFrame::Box);
    setFixedSize(32, 20);
    // Without auto-fill, the Window colour set in SetColor would not be painted.
    setAutoFillBackground(true);
}

void TColorSample::SetColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window,
               color.isValid() ? color : parentWidget()->palette().window().color());
    setPalette(p);
}
