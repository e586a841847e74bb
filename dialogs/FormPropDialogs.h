#pragma once
// The property dialogs of the form designer's placed controls. Each has a deleted flag, set
// by "&Delete", which also closes it with OK.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormPropDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFormPropDialog(const QString& caption, QWidget* parent);
    bool Deleted = false;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* DeleteButton;

protected:
    // The fields above the three buttons.
    void finish(QLayout* fields);
};

// Check box, radio button, text and password box, push button.
class TFormInputProp : public TFormPropDialog {
    Q_OBJECT
public:
    explicit TFormInputProp(QWidget* parent = nullptr);
    QLineEdit* TextEdit;
    QLineEdit* Name;
    QLineEdit* Value;
    QLineEdit* Size;
    QLineEdit* MaxLen;
    QLabel* TextLabel;
    QLabel* SizeLabel;
    QLabel* MaxLenLabel;
    // A push button has only a name and a value: the other fields go grey.
    void DisableTextAndSizes();
};

class TFormTextAreaProp : public TFormPropDialog {
    Q_OBJECT
public:
    explicit TFormTextAreaProp(QWidget* parent = nullptr);
    QLineEdit* NameEdit;
    QLineEdit* RowsEdit;
    QLineEdit* ColumnsEdit;
    QComboBox* WrapCombo;
};

class TFormSelectProp : public TFormPropDialog {
    Q_OBJECT
public:
    explicit TFormSelectProp(QWidget* parent = nullptr);
    QLineEdit* NameEdit;
    QLineEdit* SizeEdit;
    QCheckBox* MultipleCheck;
    QPlainTextEdit* Memo1;
};

// A number field's value: a text that is not a whole number gives 0.
int FieldNumber(const QString& text);
// A number as a field shows it: empty for 0.
QString FieldText(int n);
// The lines of a multi-line box; a final line break starts no further line.
QStringList BoxLines(const QString& text);
