#pragma once
// The properties of one cell of the table designer: alignment, text and NOWRAP.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TCellProperty : public QDialog {
    Q_OBJECT
public:
    explicit TCellProperty(QWidget* parent = nullptr);

    QComboBox* HAlignCombo;
    QComboBox* VAlignCombo;
    QLineEdit* TextEdit;
    QCheckBox* NoWrapCheck;
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel
};
