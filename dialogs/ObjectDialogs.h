#pragma once
// The object element dialogs: an inline video, a Java applet with its parameters and the
// language of a script. Each reads its fields into the plain values ObjectMarkup composes.

#include "dialogs/ObjectMarkup.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TVideoDlg : public QDialog {
    Q_OBJECT
public:
    // documentName: the document's file, where the browse dialog opens.
    explicit TVideoDlg(const QString& documentName, QWidget* parent = nullptr);
    QLineEdit* VideoEdit;
    QPushButton* VideoBrowseButton;
    QComboBox* StartCombo;
    QCheckBox* ControlsCheckBox;
    QCheckBox* InfiniteCheckBox;
    QLineEdit* LoopEdit;
    QLineEdit* LoopDelayEdit;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    TVideoFields Fields() const;
    void VideoBrowseButtonClick();
    void InfiniteCheckBoxClick();

private:
    QString documentName_;
};

class TAppletDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kParamRows = 24;
    explicit TAppletDlg(QWidget* parent = nullptr);
    QLineEdit* CodeEdit;
    QLineEdit* CodeBaseEdit;
    QLineEdit* NameEdit;
    QLineEdit* WidthEdit;
    QLineEdit* HeightEdit;
    QComboBox* AlignCombo;
    QLineEdit* VSpaceEdit;
    QLineEdit* HSpaceEdit;
    QTableWidget* ParamsGrid; // the headings "Name" and "Value" above 24 rows
    QPushButton* OKButton;
    QPushButton* CancelButton;
    TAppletFields Fields() const;
};

class TScriptBox : public QDialog {
    Q_OBJECT
public:
    explicit TScriptBox(QWidget* parent = nullptr);
    QComboBox* ComboBox1;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};
