#pragma once
// The Preferences dialog: options, helper programs, syntax colours and QuickKeys, read from
// the settings when it opens and written back, after the working folder is checked, on OK.

#include "editor/Color.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TSyntaxPreview;

// The default extension as stored: a leading "." removed, nothing else (".shtml" -> "shtml",
// "x.y" stays "x.y").
QString StoredDefFileExt(const QString& typed);

class TTabbedNotebookDlg : public QDialog {
    Q_OBJECT
public:
    // Opens on the Options page with every control filled from the settings (FormCreate).
    explicit TTabbedNotebookDlg(QWidget* parent = nullptr);

    QTabWidget* TabbedNotebook1;
    // Options
    QCheckBox* WordWrap;
    QCheckBox* NewlineAfterTitle;
    QCheckBox* UseAcualCharacters;
    QCheckBox* LowerCaseTags;
    QCheckBox* ForceHTMLExtCheck;
    QCheckBox* MaximizeCheck;
    QCheckBox* UseLogicalStyles;
    QCheckBox* UseColorNamesCheck;
    QLineEdit* DefFileExtEdit;
    QComboBox* DefaultEncodingCombo;
    // Helpers
    QRadioButton* UseNetscapeRadio;
    QRadioButton* UseIExploreRadio;
    QRadioButton* UseOtherRadio;
    QLabel* TestProgLabel;
    QLineEdit* TestProgEdit;
    QPushButton* TestProgBrowseBtn;
    QLineEdit* ImageEditorEdit;
    QPushButton* ImageEditorBrowseButton;
    QLineEdit* WorkDirEdit;
    QPushButton* WorkDirButton;
    // Colors
    QCheckBox* SyntaxHighlighting;
    TSyntaxPreview* PaintBox1;
    QPushButton* NormalButton;
    QPushButton* TagsButton;
    QPushButton* EntitiesButton;
    QPushButton* QuotedButton;
    // QuickKeys: "Ctrl+Q A" .. "Ctrl+Q Z" in the first column, the texts in the second.
    QTableWidget* StringGrid1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // OK: a working folder that does not exist is reported and nothing is stored; else every
    // setting is written and the dialog closes accepted.
    void OKBtnClick();
    // The help page of the page shown.
    void HelpBtnClick();
    void TestProgBrowseBtnClick();
    void ImageEditorBrowseButtonClick();
    void WorkDirButtonClick();
    // The colour buttons, by the preview's roles (Normal, Tags, Entities, Quoted).
    void ChooseSyntaxColor(int role);
    const std::array<qed::TQedColor, 4>& Colors() const { return colors_; }

private:
    void buildOptionsPage();
    void buildHelpersPage();
    void buildColorsPage();
    void buildQuickKeysPage();
    void readSettings();
    void writeSettings();
    void radioClicked();
    // A program chosen with the open dialog, as the user chose it (case kept).
    void browseProgram(const QString& title, QLineEdit* field);

    std::array<qed::TQedColor, 4> colors_{};
    // Only colours chosen here are written: one not stored keeps following the default.
    std::array<bool, 4> colorChosen_{};
};

// Options > Preferences: the dialog over the main window; true when it closed with OK.
bool ShowPreferences(QWidget* mainWindow);
