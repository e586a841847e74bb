#pragma once
// "Today's Tip": one of the program's tips, the next one each time, at start-up and from the
// Help menu.

#include <QDialog>
#include <QPixmap>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The tip numbered n (from 1); empty past the last one.
QString TipResource(int n);

// The light bulb beside the tip, 32 x 32, drawn for a screen of that pixel ratio.
QPixmap TipBulb(qreal devicePixelRatio);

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
