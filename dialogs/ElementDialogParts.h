#pragma once
// Controls the element and object dialogs share.

#include <QColor>
#include <QFrame>
#include <QStringList>
#include <climits>

class QCheckBox;
class QComboBox;
class QLayout;
class QDialog;
class QLineEdit;
class QPushButton;

// A line edit for a whole number in min..max, empty at first: an empty field and a field with
// 0 write different markup, so a spin box, which always holds a number, will not do.
QLineEdit* NumberEdit(QWidget* parent, const char* name, int min = INT_MIN, int max = INT_MAX);
QCheckBox* NamedCheck(QWidget* parent, const char* name, const char* caption);
// A combo box that offers only its items, none chosen at first.
QComboBox* ListCombo(QWidget* parent, const char* name, const QStringList& items);

struct TDialogButtons {
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr; // null when the dialog has none
};
// Lays the dialog out: its fields, then "&OK" (default, accepts), the cancel button with its
// caption (rejects), and "&Help" showing the help topic when one is given; the dialog keeps
// its natural size.
TDialogButtons FinishDialog(QDialog* dialog, QLayout* fields, const char* cancelCaption,
                            const QString& helpTopic);

// A small box painted in the colour chosen; the dialog's own background when none is.
class TColorSample : public QFrame {
public:
    explicit TColorSample(QWidget* parent);
    void SetColor(const QColor& color); // invalid: none
};
