#include "dialogs/ElementDialogParts.h"

#include "dialogs/DialogParts.h"
#include "platform/Help.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* NumberEdit(QWidget* parent, const char* name, int min, int max) {
    QLineEdit* e = NamedLineEdit(parent, name);
    e->setValidator(new QIntValidator(min, max, e));
    return e;
}

QComboBox* ListCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

TDialogButtons AddDialogButtons(QDialog* dialog, QBoxLayout* layout, const char* cancelCaption,
                                const QString& helpTopic) {
    TDialogButtons b;
    b.OK = NamedButton(dialog, "OKButton", "&OK");
    b.OK->setDefault(true);
    b.OK->setAutoDefault(true);
    b.Cancel = NamedButton(dialog, "CancelButton", cancelCaption);
    QObject::connect(b.OK, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    if (helpTopic.isEmpty()) {
        layout->addLayout(ButtonRow({b.OK, b.Cancel}));
        return b;
    }
    b.Help = NamedButton(dialog, "HelpButton", "&Help");
    QObject::connect(b.Help, &QPushButton::clicked, dialog, [helpTopic] {
        platform::help().showTopic(QStringLiteral("quillant32"), helpTopic);
    });
    layout->addLayout(ButtonRow({b.OK, b.Cancel, b.Help}));
    return b;
}

TColorSample::TColorSample(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Shape1"));
    setFrameShape(QFrame::Box);
    setFixedSize(32, 20);
    setAutoFillBackground(true);
}

void TColorSample::SetColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window,
               color.isValid() ? color : parentWidget()->palette().window().color());
    setPalette(p);
}
