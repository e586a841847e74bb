#pragma once
// The Multi-File Search and Replace command: the dialog that picks the texts, the folder and
// its files, the run over the chosen files, and the list of results with Open Selected.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TMFSRDlg : public QDialog {
    Q_OBJECT
public:
    TMFSRDlg(const QString& folder, QWidget* parent = nullptr);

    QLineEdit* FindEdit;
    QLineEdit* ReplaceEdit;
    QCheckBox* MatchCase;
    QLabel* DirLabel;
    QComboBox* Mask;
    QListWidget* FileListBox1;
    QPushButton* BrowseButton;
    QPushButton* SelectAllButton;

    // Shows the files of folder that match the mask.
    void SetDirectory(const QString& folder);
    QString Directory() const { return folder_; }

    void MaskEditChange();
    void SelectAllButtonClick();
    void OKButtonClick();

private:
    void BrowseButtonClick();
    QString folder_;
};

class TMFSRResultsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMFSRResultsDlg(const QStringList& lines, QWidget* parent = nullptr);
    QListWidget* ListBox1;
    QPushButton* OpenSelectedButton;
    // Opens the file of the selected line; the dialog stays open.
    void Button2Click();
};

// The main window's command; parent is the main window.
void MFFR1Click(QWidget* parent, const QString& activeDocumentName);
