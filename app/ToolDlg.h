#pragma once
// "Tool Options": the list of external tools, edited in place and written on Close.

#include "app/ToolsMenu.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class TToolsDlg : public QDialog {
    Q_OBJECT
public:
    // Reads the stored tools; tools without a program are left out (and so leave the store at
    // the next Close).
    explicit TToolsDlg(QWidget* parent = nullptr);

    QListWidget* ListBox1;
    QPushButton* AddButton;
    QPushButton* EditButton;
    QPushButton* DeleteButton;
    QPushButton* CloseButton;
    QPushButton* UpButton;
    QPushButton* DownButton;

    const std::vector<TToolItem>& Items() const { return items_; }

    void AddButtonClick();
    void EditButtonClick();
    void DeleteButtonClick();
    // Writes the list to the store and closes with OK.
    void CloseButtonClick();

private:
    std::vector<TToolItem> items_; // one per list entry, in list order
};
