#pragma once
// "Edit Right Mouse Button Menu": the commands of the main window, the custom button bar and
// the document window on one side, the right-button menu on the other; commands are dragged
// from the first list onto the second.

#include "app/MenuEditorModel.h"

#include <QDialog>
#include <QListWidget>

class QPushButton;
class TMainForm;
class TMDIChild;

// The menu list: accepts what is dragged from the list of commands.
class TMenuDropList : public QListWidget {
    Q_OBJECT
public:
    explicit TMenuDropList(QWidget* parent = nullptr);
    QListWidget* Source = nullptr;

signals:
    void Dropped();

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

class TMenuEditor : public QDialog {
    Q_OBJECT
public:
    TMenuEditor(TMainForm& form, TMDIChild& doc, QWidget* parent = nullptr);

    QListWidget* MenuItemsListBox;
    TMenuDropList* RightMouseListBox;
    QPushButton* AddButton;
    QPushButton* RemoveButton;
    QPushButton* UpButton;
    QPushButton* DownButton;
    QPushButton* OkButton;
    QPushButton* BitBtn5; // Cancel

    const std::vector<TMenuTarget>& Available() const { return available_; }
    const std::vector<TMenuTarget>& Menu() const { return menu_; }

    // A press on an entry of the commands list: it becomes what a drop adds.
    void MenuItemsListBoxMouseDown(int row);
    // A drop on the menu list: the pressed command is appended, or the warning shown.
    void RightMouseListBoxDragDrop();
    // The keyboard's way: the current command of the list, as if dragged.
    void AddButtonClick();
    void RemoveButtonClick();
    void UpButtonClick();
    void DownButtonClick();
    // Rewrites the stored menu and closes with OK.
    void OkButtonClick();

private:
    void showMenu(int selected);

    std::vector<TMenuTarget> available_;
    std::vector<TMenuTarget> menu_;
    TMenuTarget pressed_;
};

// The commands the editor offers (named, shown, captioned, built), sorted by caption, and the
// stored menu as far as its names are still found.
std::vector<TMenuTarget> AvailableTargets(TMainForm& form, TMDIChild& doc);
std::vector<TMenuTarget> CurrentMenu(TMainForm& form, TMDIChild& doc);

// The editor over doc, centred over the main window; true after OK.
bool EditMenu(TMainForm& form, TMDIChild& doc);
