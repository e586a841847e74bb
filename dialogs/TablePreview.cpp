/*
 * Shows lines read-only in a fixed-width, unwrapped viewer. RunDialog lets the caller's centring
 * callback place any dialog before the platform runner executes it modally, and ShowSource joins
 * the two.
 */
#include "dialogs/TablePreview.h"

#include "platform/ModalDialogs.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTablePreview::TTablePreview(const QString& caption, const QStringList& lines, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TablePreview"));
    setWindowTitle(caption);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(font);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only a view: nothing typed here would reach the document.
    Memo1->setReadOnly(true);
    // Lines are joined with newlines, with none after the last.
    Memo1->setPlainText(lines.join(u'\n'));
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Button1);
    layout->addLayout(row);
    resize(640, 400);
}

int RunDialog(QDialog& dialog, const TCentreDialog& centre) {
    // An empty callback leaves the dialog where Qt puts it.
    if (centre) centre(&dialog);
    return platform::dialogRunner().exec(dialog);
}

void ShowSource(const QString& caption, const QStringList& lines, QWidget* parent,
                const TCentreDialog& centre) {
    // The viewer lives on the stack and is gone once the modal run returns; its result is not
    // used.
    TTablePreview preview(caption, lines, parent);
    RunDialog(preview, centre);
}
