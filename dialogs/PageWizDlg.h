#pragma once
// The home page builder: six pages of questions, then a small complete page written to a
// file of the user's choosing.

#include "dialogs/HomePage.h"
#include "editor/Encoding.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

class TPageWizDlg : public QDialog {
    Q_OBJECT
public:
    // The page is written in encoding; a relative file name, and the file dialogs, start from
    // folder.
    TPageWizDlg(qed::TQedEncoding encoding, const QString& folder, QWidget* parent = nullptr);

    QStackedWidget* Notebook1;
    QLabel* PageNumLabel;
    QPushButton* PrevButton;
    QPushButton* NextButton;
    QPushButton* CancelButton;
    QPushButton* FinishButton;
    QPushButton* BitBtn1;

    QLineEdit* TitleEdit;
    QLineEdit* SubHeadingEdit;
    QCheckBox* HRAfterHeadingsCheck;
    QCheckBox* CenterCheck;
    QLineEdit* ImageFileNameEdit;
    QPushButton* ImageBrowseButton;
    QCheckBox* CenterImageCheck;
    QPlainTextEdit* ParagraphMemo;
    QCheckBox* CenterParagraphCheck;
    QLineEdit* LinkDescEdit[3];
    QLineEdit* LinkURLEdit[3];
    QLineEdit* SaveBrowseEdit;
    QPushButton* SaveBrowseButton;

    // The entries as the page composer takes them.
    THomePage Page() const;
    // After Finish: the absolute name the page was written to.
    QString SavedFileName;

    void NextButtonClick();
    void PrevButtonClick();
    void ImageBrowseButtonClick();
    void SaveBrowseButtonClick();
    void FinishButtonClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void updateButtons();
    QString resolvedName() const;

    qed::TQedEncoding encoding_;
    QString folder_;
    // A name the save dialog chose and the user already agreed to replace.
    QString confirmedName_;
};
