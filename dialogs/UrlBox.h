#pragma once
// The link dialog: a URL typed, picked from the history or built from a type, a host and a
// file, and a target frame.

#include "dialogs/HistoryList.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TInsertURLBox : public QDialog {
    Q_OBJECT
public:
    // documentName: the file the link goes into ("Untitled" for a new one); encoding: its
    // bytes, as the history keeps them.
    TInsertURLBox(const QString& documentName, qed::TQedEncoding encoding,
                  QWidget* parent = nullptr);

    QComboBox* URLCombo;
    QComboBox* URLTypesCombo;
    QComboBox* HostCombo;
    QLineEdit* FileEdit;
    QPushButton* BrowseBtn;
    QCheckBox* IncludeLocalPathCheck;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    QComboBox* TargetEdit;

    void BrowseBtnClick();
    // Stores the URL and the host in their histories, then closes with OK; a history that
    // cannot be written is reported and the link is made all the same.
    void OKButtonClick();

private:
    void recompose();

    QString documentName_;
    qed::TQedEncoding encoding_;
    THistory urls_, hosts_;
};
