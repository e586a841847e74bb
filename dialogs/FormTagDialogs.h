#pragma once
// The small dialogs of the Form Tags commands: one INPUT tag, a text area's size, a
// selection list's options.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TFormInputDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFormInputDlg(QWidget* parent = nullptr);
    QComboBox* TypeCombo;
    QLineEdit* NameEdit;
    QLineEdit* SizeEdit;
    QLineEdit* ValueEdit;
    QLineEdit* MaxLengthEdit;
    QCheckBox* Checked;
    // The tag the fields compose.
    QString Tag() const;
};

class TTextAreaDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTextAreaDlg(QWidget* parent = nullptr);
    QSpinBox* RowsEdit;
    QSpinBox* ColsEdit;
};

class TSelect : public QDialog {
    Q_OBJECT
public:
    static constexpr int OptionRows = 50;
    explicit TSelect(QWidget* parent = nullptr);
    QTableWidget* StringGrid1;
    // The grid's texts from the first row to the last, empty ones included.
    QStringList Options() const;
};
