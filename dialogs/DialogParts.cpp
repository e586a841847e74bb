/*
 * Builds the named controls, the right-aligned button row and the fixed dialog frame that the
 * markup dialogs share, and stores dialog histories. Each control gets its object name from the
 * given Latin-1 text. SaveHistories writes one history file per update, using the given encoding.
 */
#include "dialogs/DialogParts.h"

#include "fileio/InOutError.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

QComboBox* EditableCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    // With NoInsert, pressing Enter on typed text leaves the item list as it was.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Long histories: the box keeps its width, the list scrolls.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Twelve characters is the width the box keeps, however long its items are.
    c->setMinimumContentsLength(12);
    c->addItems(items);
    // Index -1 together with an empty edit text leaves the field blank, so currentText() is empty
    // until the user picks or types something.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    return c;
}

QLineEdit* NamedLineEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter presses the button that has the focus, as Space does; elsewhere the dialog's
    // default button. (Every dialog names its default, so no other button takes that part.)
    b->setAutoDefault(true);
    return b;
}

void FixDialogFrame(QWidget* dialog, int minWidth) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    // The hint comes from the finished layout, and expandedTo keeps the larger of each side. For
    // example, a hint of 300x200 with minWidth 380 gives a fixed 380x200. The 0 height never
    // raises the height.
    dialog->setFixedSize(dialog->sizeHint().expandedTo(QSize(minWidth, 0)));
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // The stretch comes first, so the buttons sit at the right edge in the order given.
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

void SaveHistories(std::initializer_list<THistoryUpdate> updates, qed::TQedEncoding encoding) {
    for (const THistoryUpdate& u : updates) {
        try {
            SaveHistoryEntry(HistoryFileName(u.FileName), *u.List, u.Text, encoding);
        } catch (const std::exception& e) {
            // The exception text is taken as local 8-bit text.
            platform::prompts().messageBox(QStringLiteral("Error"),
                                           QString::fromLocal8Bit(e.what()),
                                           platform::MsgKind::Error, platform::MsgButtons::Ok);
        }
    }
}
