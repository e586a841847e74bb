/*
 * Edits a copy of the stored tool list in items_, kept index for index with the rows of ListBox1.
 * Add and Edit run TToolPropDlg modally and copy its Item() into the list and the row. Delete
 * removes both entries. Nothing reaches the store until Close calls WriteTools. Leaving the dialog
 * any other way drops the edits.
 */
#include "app/ToolDlg.h"

#include "app/ToolPropDlg.h"
#include "dialogs/DialogParts.h"
#include "document/MainWindowLink.h"
#include "platform/ModalDialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

TToolsDlg::TToolsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ToolsDlg"));
    setWindowTitle(QStringLiteral("Tool Options"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Tools with an empty Program get no row, so items_ and the list start out aligned.
    for (const TToolItem& tool : ReadTools())
        if (!tool.Program.isEmpty()) {
            items_.push_back(tool);
            ListBox1->addItem(tool.Title);
        }
    auto button = [this](const char* name, const char* caption) {
        return NamedButton(this, name, caption);
    };
    AddButton = button("AddButton", "&Add...");
    AddButton->setDefault(true);
    EditButton = button("EditButton", "&Edit...");
    DeleteButton = button("DeleteButton", "&Delete");
    CloseButton = button("CloseButton", "&Close");
    // The order buttons are there, as they always were, and do nothing.
    UpButton = button("UpButton", "");
    UpButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    DownButton = button("DownButton", "");
    DownButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(AddButton, &QPushButton::clicked, this, &TToolsDlg::AddButtonClick);
    connect(EditButton, &QPushButton::clicked, this, &TToolsDlg::EditButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TToolsDlg::DeleteButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TToolsDlg::CloseButtonClick);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TToolsDlg::EditButtonClick);

    auto* label = new QLabel(QStringLiteral("&Tools:"), this);
    label->setBuddy(ListBox1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(ListBox1, 1, 0, 6, 1);
    grid->addWidget(UpButton, 1, 1);
    grid->addWidget(DownButton, 2, 1);
    grid->addWidget(AddButton, 1, 2);
    grid->addWidget(EditButton, 2, 2);
    grid->addWidget(DeleteButton, 3, 2);
    grid->addWidget(CloseButton, 5, 2);
    grid->setRowStretch(4, 1);
    // Fixed at its design size, or bigger if the layout needs more room.
    setFixedSize(QSize(279, 223).expandedTo(sizeHint()));
}

void TToolsDlg::AddButtonClick() {
    // An empty item gives the property dialog blank fields and the "No parameters" choice.
    TToolPropDlg dlg({}, this);
    if (MainForm) MainForm->CenterOverMainWindow(&dlg);
    // Cancel leaves both the list and items_ unchanged.
    if (platform::dialogRunner().exec(dlg) != QDialog::Accepted) return;
    items_.push_back(dlg.Item());
    ListBox1->addItem(items_.back().Title);
}

void TToolsDlg::EditButtonClick() {
    const int row = ListBox1->currentRow();
    // A current row alone is not enough: it must also be selected, so that a row left current
    // after deselecting is not edited.
    if (row < 0 || !ListBox1->currentItem() || !ListBox1->currentItem()->isSelected()) return;
    TToolPropDlg dlg(items_[std::size_t(row)], this);
    if (MainForm) MainForm->CenterOverMainWindow(&dlg);
    if (platform::dialogRunner().exec(dlg) != QDialog::Accepted) return;
    // The row number indexes items_ directly because the two are kept in step.
    items_[std::size_t(row)] = dlg.Item();
    ListBox1->item(row)->setText(items_[std::size_t(row)].Title);
}

void TToolsDlg::DeleteButtonClick() {
    const int row = ListBox1->currentRow();
    if (row < 0 || !ListBox1->currentItem() || !ListBox1->currentItem()->isSelected()) return;
    // takeItem removes the row and hands it back, and delete frees it. Erasing the same index in
    // items_ keeps the two aligned.
    delete ListBox1->takeItem(row);
    items_.erase(items_.begin() + row);
}

void TToolsDlg::CloseButtonClick() {
    // Writes only the tools the dialog holds, so tools left out on opening and tools deleted here
    // are no longer stored.
    WriteTools(items_);
    accept();
}
