/*
 * Builds the two custom button dialogs: an editor for one button's caption and texts, and a list
 * dialog that creates, edits and removes buttons on a bar. The list dialog keeps listed_ parallel
 * to its rows so that a row leads back to its button, and it refills both after every change.
 * EditCustomButtons runs the list dialog modally and afterwards saves the bar, only when something
 * changed.
 */
#include "app/CustomButtonDialogs.h"

#include "app/CustomButtonBar.h"
#include "dialogs/DialogParts.h"
#include "document/MainWindowLink.h"
#include "platform/Help.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPlainTextEdit* tagMemo(QWidget* parent, const char* name) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on, so that the dialog can be left by keyboard.
    m->setTabChangesFocus(true);
    // The fixed height keeps both memos the same size inside the fixed-size dialog.
    m->setFixedHeight(96);
    return m;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Edit Custom Button

TCustomButtonEditor::TCustomButtonEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CustomButtonEditor"));
    setWindowTitle(QStringLiteral("Edit Custom Button"));
    CaptionEdit = new QLineEdit(this);
    CaptionEdit->setObjectName(QStringLiteral("CaptionEdit"));
    Memo = tagMemo(this, "Memo");
    Memo2 = tagMemo(this, "Memo2");
    OKButton = NamedButton(this, "OKButton", "&OK");
    // OK is the default button, so Enter in the caption field accepts the dialog.
    OKButton->setDefault(true);
    CancelButton = NamedButton(this, "CancelButton", "&Cancel");
    HelpButton = NamedButton(this, "HelpButton", "&Help");
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] {
        platform::help().showTopic(QStringLiteral("quillant32"), QStringLiteral("custom_buttons"));
    });

    // Each label is its field's buddy, so the label's underlined letter moves focus to that field.
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setBuddy(buddy);
        return l;
    };
    auto* fields = new QVBoxLayout;
    fields->addWidget(label("&Button Text", CaptionEdit));
    fields->addWidget(CaptionEdit);
    fields->addWidget(label("O&pening Tag", Memo));
    fields->addWidget(Memo);
    fields->addWidget(label("C&losing Tag", Memo2));
    fields->addWidget(Memo2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    // The size is at least 400 by 300, grows to the layout's size hint, and then cannot be
    // changed.
    setFixedSize(QSize(400, 300).expandedTo(sizeHint()));
}

// ---------------------------------------------------------------------------------------------
// Custom Buttons

TCustomButtonRemoveDlg::TCustomButtonRemoveDlg(TCustomButtonBar& bar, QWidget* parent)
    : QDialog(parent), bar_(bar) {
    setObjectName(QStringLiteral("CustomButtonRemoveDlg"));
    setWindowTitle(QStringLiteral("Custom Buttons"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    CloseButton = NamedButton(this, "CloseButton", "&Close");
    CloseButton->setDefault(true);
    RemoveButton = NamedButton(this, "RemoveButton", "&Remove");
    NewButton = NamedButton(this, "NewButton", "&New...");
    EditButton = NamedButton(this, "EditButton", "&Edit...");
    // Close only accepts, because each button press has already changed the bar.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(RemoveButton, &QPushButton::clicked, this, &TCustomButtonRemoveDlg::RemoveButtonClick);
    connect(NewButton, &QPushButton::clicked, this, &TCustomButtonRemoveDlg::NewButtonClick);
    connect(EditButton, &QPushButton::clicked, this, &TCustomButtonRemoveDlg::EditButtonClick);
    // A double click on a row does the same as the Edit button.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            &TCustomButtonRemoveDlg::EditButtonClick);

    auto* label = new QLabel(QStringLiteral("&Buttons:"), this);
    label->setBuddy(ListBox1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    // The list spans rows 1 to 5, and row 4 is stretched so that Close stays at the bottom.
    grid->addWidget(ListBox1, 1, 0, 5, 1);
    grid->addWidget(NewButton, 1, 1);
    grid->addWidget(EditButton, 2, 1);
    grid->addWidget(RemoveButton, 3, 1);
    grid->addWidget(CloseButton, 5, 1);
    grid->setRowStretch(4, 1);
    fillList();
    // The first row is selected so that Edit and Remove work at once.
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
    setFixedSize(QSize(300, 240).expandedTo(sizeHint()));
}

void TCustomButtonRemoveDlg::fillList() {
    ListBox1->clear();
    listed_.clear();
    for (TCustButton* b : bar_.Buttons()) {
        // Buttons that are unnamed, hidden, uncaptioned or captioned "-" are left out of both the
        // list and listed_, so row i of the list is always listed_[i].
        if (b->objectName().isEmpty() || b->isHidden() || b->text().isEmpty() || b->text() == u"-")
            continue;
        ListBox1->addItem(b->text());
        listed_ << b;
    }
}

TCustButton* TCustomButtonRemoveDlg::selected() const {
    const int row = ListBox1->currentRow();
    // A current row that is out of range or not selected counts as no selection.
    if (row < 0 || row >= listed_.size() || !ListBox1->currentItem()->isSelected()) return nullptr;
    return listed_[row];
}

void TCustomButtonRemoveDlg::RemoveButtonClick() {
    TCustButton* b = selected();
    if (!b) return;
    // The row is taken before removal so that the selection stays in place: removing the last of 3
    // rows (row 2) selects the new last row, row 1.
    const int row = ListBox1->currentRow();
    bar_.RemoveButton(b);
    fillList();
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(std::min(row, ListBox1->count() - 1));
}

void TCustomButtonRemoveDlg::NewButtonClick() {
    // A full bar is said before a caption is asked for.
    if (!bar_.CanAddButton()) return;
    const std::optional<QString> caption = platform::prompts().inputBox(
        QStringLiteral("New Custom Button"), QStringLiteral("Button Text:"), QString());
    // Cancel gives no value and adds nothing; an empty caption goes through, and NewButton names
    // it "Button <n>".
    if (!caption) return;
    bar_.NewButton(*caption);
    fillList();
    // The new button is last in bar order, so the last row is selected.
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(ListBox1->count() - 1);
}

void TCustomButtonRemoveDlg::EditButtonClick() {
    TCustButton* b = selected();
    // Nothing is marked changed when the edit was cancelled or changed nothing.
    if (!b || !b->EditButton()) return;
    // EditButton changes only the button itself, so the bar is told here.
    bar_.SetChanged();
    const int row = ListBox1->currentRow();
    fillList();
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(std::min(row, ListBox1->count() - 1));
}

void EditCustomButtons(TCustomButtonBar& bar, QWidget* parent) {
    {
        TCustomButtonRemoveDlg dlg(bar, parent);
        // When MainForm is null, the dialog keeps its default place.
        if (MainForm) MainForm->CenterOverMainWindow(&dlg);
        platform::dialogRunner().exec(dlg);
    }
    // Saves once for the whole session, after the dialog has closed, and only when a button was
    // added, edited or removed.
    bar.SaveButtonsIfChanged();
}
