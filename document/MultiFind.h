#pragma once
// The Find and Replace dialog. Each button closes it with its own result, so the search loop
// can show it again at every match and read what the user chose.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TMultiFind : public QDialog {
    Q_OBJECT
public:
    // The results of the buttons; closing the dialog otherwise counts as Cancel.
    enum TAction { FindNext = 1, Cancel = 2, Replace = 4, ReplaceAll = 6 };

    explicit TMultiFind(QWidget* parent = nullptr);

    QLineEdit* FindWhatEdit;
    QLineEdit* ReplaceWithEdit;
    QCheckBox* MatchWholeWord;
    QCheckBox* MatchCase;
    QCheckBox* SearchBackward;
    QCheckBox* SelectionOnly;
    QCheckBox* AllFiles;
    QPushButton* FindNextButton;
    QPushButton* ReplaceButton;
    QPushButton* ReplaceAllButton;
    QPushButton* CancelButton;

    // The button's result of the last showing: FindNext, Replace, ReplaceAll or Cancel.
    TAction Action() const;

private:
    void ReplaceButtonClick();
};
