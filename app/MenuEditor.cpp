/*
 * Builds and runs the dialog that edits the right-button menu. AvailableTargets gathers the main
 * window's actions and tool buttons, the custom bar's buttons and the document's actions into one
 * sorted list, and CurrentMenu rebuilds the menu from the stored names. A press in the commands
 * list records that entry in pressed_, and a drop on the menu list, or Add, hands it to
 * DropOnMenu. Remove, Up and Down change menu_ and then refill the menu list from it, so row i of
 * each list is always entry i of its vector. Only OK writes menu_ back to the settings; Cancel
 * leaves the stored menu as it was.
 */
#include "app/MenuEditor.h"

#include "app/CustomButtonBar.h"
#include "app/MainForm.h"
#include "dialogs/DialogParts.h"
#include "document/ChildWin.h"
#include "document/CommandsNotBuilt.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// A role of its own carries the kind's name, so the delegate can draw it in a second column
// without disturbing the display text.
constexpr int kKindRole = Qt::UserRole + 1;

// Both lists: the caption from x = 4 to about three quarters of the width, the kind in the rest.
class TTargetDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // The style then draws only the background, selection and focus; caption and kind are
        // drawn by hand below and would otherwise show twice.
        o.text.clear();
        // With no widget, and so no style, the background is skipped but the two texts are still
        // drawn.
        QStyle* style = o.widget ? o.widget->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const QRect r = option.rect;
        const QFontMetrics fm(option.font);
        const QString kindText = index.data(kKindRole).toString();
        // Wide enough for every kind, so that the column lines up from entry to entry.
        int kindWidth = 0;
        // Every kind is measured, not just this entry's, so the split lands at the same x in every
        // row.
        for (TTargetKind k : {TTargetKind::CustomButton, TTargetKind::Button, TTargetKind::MenuItem,
                              TTargetKind::Unknown})
            kindWidth = std::max(kindWidth, fm.horizontalAdvance(TargetKindName(k)));
        const int split = KindColumnLeft(r.left(), r.width(), kindWidth);
        p->save();
        // The pen follows the selection state, so the hand-drawn text stays readable on the
        // highlight.
        p->setPen(option.palette.color(
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // The caption ends 4 pixels before the split and the kind ends 2 pixels before the right
        // edge; each text is elided on the right when it does not fit.
        const QRect caption(r.left() + 4, r.top(), split - r.left() - 8, r.height());
        const QRect kind(split, r.top(), r.right() - split - 2, r.height());
        p->drawText(
            caption, Qt::AlignVCenter | Qt::AlignLeft,
            fm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, caption.width()));
        p->drawText(kind, Qt::AlignVCenter | Qt::AlignLeft,
                    fm.elidedText(kindText, Qt::ElideRight, kind.width()));
        p->restore();
    }
};

// Rebuilds the list so that row i shows targets[i]. The press, Remove, Up and Down handlers rely
// on this when they index the vectors by row. Captions appear without access-key ampersands, and
// the tooltip repeats the caption with its kind.
void fill(QListWidget* list, const std::vector<TMenuTarget>& targets) {
    list->clear();
    for (const TMenuTarget& t : targets) {
        auto* item = new QListWidgetItem(ShownCaption(t.Caption), list);
        item->setData(kKindRole, TargetKindName(t.Kind));
        item->setToolTip(ShownCaption(t.Caption) + QStringLiteral(" (") + TargetKindName(t.Kind) +
                         u')');
    }
}

// The casts are tried in this order, so the first kind that fits wins. An object of no known kind,
// or a null one, gives an Unknown target with no caption, which DropOnMenu refuses.
TMenuTarget targetOf(QObject* o) {
    if (auto* b = qobject_cast<TCustButton*>(o))
        return {b->objectName(), b->text(), TTargetKind::CustomButton};
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        return {b->objectName(), b->text(), TTargetKind::Button};
    if (auto* a = qobject_cast<QAction*>(o))
        return {a->objectName(), a->text(), TTargetKind::MenuItem};
    return {o ? o->objectName() : QString(), QString(), TTargetKind::Unknown};
}

bool hasCaption(const QString& caption) {
    // A caption of "-" is treated as no caption, so separator-like entries are not offered.
    return !caption.isEmpty() && caption != u"-";
}

// A menu item a user can recognise and run: named, shown, captioned, a command of its own (not
// a separator or a submenu) and built.
bool offeredItem(const QAction* a) {
    return !a->objectName().isEmpty() && a->isVisible() && !a->isSeparator() && !a->menu() &&
           hasCaption(a->text()) && !CommandNotBuilt(a->objectName());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// What the editor offers and what the menu holds

std::vector<TMenuTarget> AvailableTargets(TMainForm& form, TMDIChild& doc) {
    // Only objects that are registered under their own name are taken (Action or Button of that
    // name returns the same object). This skips unnamed children and any second object that shares
    // a name. Tool buttons must also be shown, custom buttons not hidden, and both need a caption.
    std::vector<TMenuTarget> out;
    for (QAction* a : form.findChildren<QAction*>())
        if (form.Action(a->objectName()) == a && offeredItem(a)) out.push_back(targetOf(a));
    for (QToolButton* b : form.findChildren<QToolButton*>())
        if (form.Button(b->objectName()) == b && form.ButtonShown(b->objectName()) &&
            hasCaption(b->text()) && !CommandNotBuilt(b->objectName()))
            out.push_back(targetOf(b));
    if (TCustomButtonBar* bar = form.CustomButtonBar())
        for (TCustButton* b : bar->Buttons())
            if (!b->objectName().isEmpty() && !b->isHidden() && hasCaption(b->text()))
                out.push_back(targetOf(b));
    for (QAction* a : doc.actions())
        if (doc.Action(a->objectName()) == a && offeredItem(a)) out.push_back(targetOf(a));
    // The sort is stable, so entries with equal captions keep the gathering order: main window
    // actions, tool buttons, custom buttons, then document actions.
    SortByCaption(out);
    return out;
}

std::vector<TMenuTarget> CurrentMenu(TMainForm& form, TMDIChild& doc) {
    std::vector<TMenuTarget> menu;
    // Each stored name is looked up in the main window first, then among the document's actions,
    // then among the custom buttons; the first match is used.
    for (const QString& name : ReadMenuNames()) {
        QObject* found = form.FindComponent(name);
        if (!found) found = doc.Action(name);
        if (!found) found = form.FindCustomButton(name);
        // A name no longer found is left out, and so leaves the store at the next OK; so does
        // a name stored twice.
        if (found) DropOnMenu(menu, targetOf(found));
    }
    return menu;
}

// ---------------------------------------------------------------------------------------------
// The menu list

TMenuDropList::TMenuDropList(QWidget* parent) : QListWidget(parent) {
    // The list only receives drops; it never starts a drag of its own.
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

void TMenuDropList::dragEnterEvent(QDragEnterEvent* e) {
    // Only drags from Source are accepted. Drags from elsewhere, including from this list itself,
    // are refused.
    if (e->source() == Source)
        e->acceptProposedAction();
    else
        e->ignore();
}

void TMenuDropList::dragMoveEvent(QDragMoveEvent* e) {
    if (e->source() == Source)
        e->acceptProposedAction();
    else
        e->ignore();
}

void TMenuDropList::dropEvent(QDropEvent* e) {
    if (e->source() != Source) return e->ignore();
    // The drop is taken here; the dragged entry stays in its own list.
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // The signal carries no data: the handler adds pressed_, which the press that began the drag
    // set.
    emit Dropped();
}

// ---------------------------------------------------------------------------------------------
// The dialog

TMenuEditor::TMenuEditor(TMainForm& form, TMDIChild& doc, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MenuEditor"));
    setWindowTitle(QStringLiteral("Edit Right Mouse Button Menu"));
    // One delegate, owned by the dialog, draws both lists.
    auto* delegate = new TTargetDelegate(this);
    MenuItemsListBox = new QListWidget(this);
    MenuItemsListBox->setObjectName(QStringLiteral("MenuItemsListBox"));
    MenuItemsListBox->setItemDelegate(delegate);
    MenuItemsListBox->setDragEnabled(true);
    // The commands list can only start drags, and copies by default, matching what the menu list
    // accepts.
    MenuItemsListBox->setDragDropMode(QAbstractItemView::DragOnly);
    MenuItemsListBox->setDefaultDropAction(Qt::CopyAction);
    RightMouseListBox = new TMenuDropList(this);
    RightMouseListBox->setObjectName(QStringLiteral("RightMouseListBox"));
    RightMouseListBox->setItemDelegate(delegate);
    // Without this, Source stays null and the menu list would refuse every drag from the commands
    // list.
    RightMouseListBox->Source = MenuItemsListBox;

    auto button = [this](const char* name, const char* caption) {
        return NamedButton(this, name, caption);
    };
    AddButton = button("AddButton", "&Add");
    AddButton->setToolTip(QStringLiteral("Add the selected command to the Right-Mouse Menu"));
    RemoveButton = button("RemoveButton", "&Remove");
    RemoveButton->setToolTip(QStringLiteral("Remove the selected item from the Right-Mouse Menu"));
    UpButton = button("UpButton", "&Up");
    UpButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    DownButton = button("DownButton", "&Down");
    DownButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    OkButton = button("OkButton", "OK");
    OkButton->setDefault(true);
    BitBtn5 = button("BitBtn5", "Cancel");

    // itemPressed fires before a drag can begin, so pressed_ is already set when the drop arrives.
    connect(MenuItemsListBox, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        MenuItemsListBoxMouseDown(MenuItemsListBox->row(item));
    });
    // A double-click adds the entry just as Add does.
    connect(MenuItemsListBox, &QListWidget::itemDoubleClicked, this, &TMenuEditor::AddButtonClick);
    connect(RightMouseListBox, &TMenuDropList::Dropped, this,
            &TMenuEditor::RightMouseListBoxDragDrop);
    connect(AddButton, &QPushButton::clicked, this, &TMenuEditor::AddButtonClick);
    connect(RemoveButton, &QPushButton::clicked, this, &TMenuEditor::RemoveButtonClick);
    connect(UpButton, &QPushButton::clicked, this, &TMenuEditor::UpButtonClick);
    connect(DownButton, &QPushButton::clicked, this, &TMenuEditor::DownButtonClick);
    connect(OkButton, &QPushButton::clicked, this, &TMenuEditor::OkButtonClick);
    // Cancel only rejects; nothing is written to the settings.
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);

    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("A&vailable Menu Items and Buttons", MenuItemsListBox), 0, 0);
    grid->addWidget(MenuItemsListBox, 1, 0, 2, 1);
    grid->addWidget(AddButton, 1, 1);
    grid->addWidget(
        label("Right-&Mouse Menu Items (Drag desired items in here)", RightMouseListBox), 3, 0);
    grid->addWidget(RightMouseListBox, 4, 0, 4, 1);
    grid->addWidget(RemoveButton, 4, 1);
    grid->addWidget(UpButton, 5, 1);
    grid->addWidget(DownButton, 6, 1);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(OkButton);
    closing->addWidget(BitBtn5);
    grid->addLayout(closing, 8, 0, 1, 2);
    // The extra height goes mostly to the commands list (row 2) and a little to the gap under Down
    // (row 7).
    grid->setRowStretch(2, 3);
    grid->setRowStretch(7, 1);

    available_ = AvailableTargets(form, doc);
    fill(MenuItemsListBox, available_);
    // The first command is made current so that Add works at once from the keyboard.
    if (!available_.empty()) MenuItemsListBox->setCurrentRow(0);
    menu_ = CurrentMenu(form, doc);
    // An empty menu gets -1, which leaves no row current.
    showMenu(menu_.empty() ? -1 : 0);
    // The dialog keeps at least 356 by 351 pixels, and grows to the layout's size hint if that is
    // larger.
    setFixedSize(QSize(356, 351).expandedTo(sizeHint()));
}

void TMenuEditor::showMenu(int selected) {
    fill(RightMouseListBox, menu_);
    if (selected >= 0) RightMouseListBox->setCurrentRow(selected);
}

void TMenuEditor::MenuItemsListBoxMouseDown(int row) {
    // A row outside the list leaves pressed_ as it was.
    if (row >= 0 && std::size_t(row) < available_.size()) pressed_ = available_[std::size_t(row)];
}

void TMenuEditor::RightMouseListBoxDragDrop() {
    switch (DropOnMenu(menu_, pressed_)) {
    case TDropResult::Appended:
        // The appended entry is the last one, and it is selected.
        showMenu(int(menu_.size()) - 1);
        break;
    case TDropResult::AlreadyOnMenu:
        // The warning quotes the stored caption, access-key ampersands included.
        platform::prompts().messageBox(QStringLiteral("Warning"), AlreadyOnMenuText(pressed_),
                                       platform::MsgKind::Warning, platform::MsgButtons::Ok);
        break;
    case TDropResult::Refused:
        // A target with no name or of unknown kind is dropped silently.
        break;
    }
}

void TMenuEditor::AddButtonClick() {
    const int row = MenuItemsListBox->currentRow();
    if (row < 0) return;
    // Add takes the same path as a drag: record the current row, then drop it.
    MenuItemsListBoxMouseDown(row);
    RightMouseListBoxDragDrop();
    // Back in the list, so that the next command is picked by keyboard too.
    MenuItemsListBox->setFocus();
}

void TMenuEditor::RemoveButtonClick() {
    const int row = RightMouseListBox->currentRow();
    if (row < 0) return;
    // RemoveFromMenu returns the row to select next: the same index, or the new last row, or -1
    // once the menu is empty.
    showMenu(RemoveFromMenu(menu_, row));
}

void TMenuEditor::UpButtonClick() {
    const int row = RightMouseListBox->currentRow();
    // At the top row the index comes back unchanged, so the selection stays where it is.
    if (row >= 0) showMenu(MoveUpInMenu(menu_, row));
}

void TMenuEditor::DownButtonClick() {
    const int row = RightMouseListBox->currentRow();
    if (row >= 0) showMenu(MoveDownInMenu(menu_, row));
}

void TMenuEditor::OkButtonClick() {
    WriteMenuNames(menu_);
    accept();
}

bool EditMenu(TMainForm& form, TMDIChild& doc) {
    // The dialog is parented to the document window, not to the main form.
    TMenuEditor dlg(form, doc, &doc);
    form.CenterOverMainWindow(&dlg);
    return platform::dialogRunner().exec(dlg) == QDialog::Accepted;
}
