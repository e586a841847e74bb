#pragma once
// "Today's Tip": one of the program's tips, the next one each time, at start-up and from the
// Help menu.

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The tip numbered n (from 1); empty past the last one.
QString TipResource(int n);

class TTipOfTheDayDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTipOfTheDayDlg(QWidget* owner);

    QPlainTextEdit* TipText;
    QCheckBox* CheckBox1; // "Show tips at startup"
    QPushButton* OKButton;
    QPushButton* NextTipButton;

private:
    // Shows the tip Tips / NextTip names, the first one past the end, and stores the next.
    void ShowNextTip();
    void OKButtonClick();
};
