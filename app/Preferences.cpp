/*
 * Builds and runs the Preferences dialog. The constructor lays out four tab pages of named
 * controls, then readSettings fills them from SetupManager, the settings store and the QuickKeys
 * table. Nothing is stored until OK: OKBtnClick checks the working folder first, then
 * writeSettings copies every control back and the dialog accepts, while Cancel only rejects. The
 * colour buttons edit a local copy of four colours shown in the preview, and only the roles chosen
 * here are written. UseActualCharacters and NewlineAfterTitle are mirrored into the program-wide
 * globals and also stored directly in the "Settings" section.
 */
#include "app/Preferences.h"

#include "app/FileNames.h"
#include "app/HtmlColors.h"
#include "app/ProgramOptions.h"
#include "app/Settings.h"
#include "app/SetupManager.h"
#include "app/SyntaxPreview.h"
#include "app/WorkDir.h"
#include "document/ChildWin.h"
#include "document/MainWindowLink.h"
#include "document/QuickKeys.h"
#include "editor/Encoding.h"
#include "platform/Help.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using platform::MsgButtons;
using platform::MsgKind;

namespace {

// The store section for the values this dialog reads and writes itself rather than through
// SetupManager; ReadProgramOptions reads the same section.
const QString kSettings = QStringLiteral("Settings");

// Sets the Qt object name and hands the widget back, so that creating and naming fit in one
// expression; the names given here match the member names.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A check box or button with its component name and caption.
template <class W>
W* captioned(QWidget* page, const char* name, const char* caption) {
    // Works for any W whose constructor takes a caption and a parent, as QCheckBox and QPushButton
    // do.
    return named(new W(QString::fromLatin1(caption), page), name);
}

} // namespace

// Only one leading dot goes: "..x" gives ".x", and an empty text stays empty.
QString StoredDefFileExt(const QString& typed) {
    return typed.startsWith(u'.') ? typed.mid(1) : typed;
}

// The pages are built before readSettings, which fills the controls they create. The order of the
// build calls fixes the tab order, which HelpBtnClick's topic table follows.
TTabbedNotebookDlg::TTabbedNotebookDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TabbedNotebookDlg"));
    setWindowTitle(QStringLiteral("Preferences"));
    TabbedNotebook1 = named(new QTabWidget(this), "TabbedNotebook1");
    buildOptionsPage();
    buildHelpersPage();
    buildColorsPage();
    buildQuickKeysPage();

    OKBtn = named(new QPushButton(QStringLiteral("&OK"), this), "OKBtn");
    // As the default button, OK is what Enter in a line edit triggers.
    OKBtn->setDefault(true);
    CancelBtn = named(new QPushButton(QStringLiteral("&Cancel"), this), "CancelBtn");
    HelpBtn = named(new QPushButton(QStringLiteral("&Help"), this), "HelpBtn");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(TabbedNotebook1, 1);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // Cancel always closes: nothing has been stored.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });

    // Runs last, once every control exists; it also switches to the Options page.
    readSettings();
    // A fixed border, at least the size the dialog was designed at.
    setFixedSize(sizeHint().expandedTo(QSize(523, 272)));
}

// Each check box is created and named through the check lambda, and all eight are stacked in that
// order. The extension and encoding fields sit in a form below them.
void TTabbedNotebookDlg::buildOptionsPage() {
    auto* page = new QWidget;
    auto check = [page](const char* name, const char* caption) {
        return captioned<QCheckBox>(page, name, caption);
    };
    WordWrap = check("WordWrap", "Word Wrap");
    NewlineAfterTitle = check("NewlineAfterTitle", "Newline After Title and Headings");
    UseAcualCharacters = check("UseAcualCharacters", "Use Actual Characters for Entities");
    LowerCaseTags = check("LowerCaseTags", "Use Lowercase HTML Tags");
    ForceHTMLExtCheck = check("ForceHTMLExtCheck", "Convert .htm to .html for file uploads");
    MaximizeCheck = check("MaximizeCheck", "Maximize Windows when Opening");
    UseLogicalStyles =
        check("UseLogicalStyles", "Use logical styles (STRONG and EM) instead of Bold and Italic");
    UseColorNamesCheck = check("UseColorNamesCheck", "Use color names instead of hex values");
    DefFileExtEdit = named(new QLineEdit(page), "DefFileExtEdit");
    DefaultEncodingCombo = named(new QComboBox(page), "DefaultEncodingCombo");
    // Each item's data holds the encoding as an int, which readSettings matches with findData. The
    // shown text is what writeSettings stores as "DefaultEncoding".
    for (const qed::TQedEncoding e : {qed::TQedEncoding::Utf8, qed::TQedEncoding::Windows1252})
        DefaultEncodingCombo->addItem(QString::fromLatin1(qed::EncodingSettingName(e)), int(e));

    auto* layout = new QVBoxLayout(page);
    for (QCheckBox* c : {WordWrap, NewlineAfterTitle, UseAcualCharacters, LowerCaseTags,
                         ForceHTMLExtCheck, MaximizeCheck, UseLogicalStyles, UseColorNamesCheck})
        layout->addWidget(c);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Default File Extension"), DefFileExtEdit);
    form->addRow(QStringLiteral("Default Encoding"), DefaultEncodingCombo);
    DefFileExtEdit->setMaximumWidth(80);
    DefaultEncodingCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addLayout(form);
    layout->addStretch();
    TabbedNotebook1->addTab(page, QStringLiteral("Options"));
}

// The three radio buttons share the page as parent, so Qt makes them one exclusive group. The file
// fields below them each pair a line edit with a Browse button.
void TTabbedNotebookDlg::buildHelpersPage() {
    auto* page = new QWidget;
    UseNetscapeRadio = named(
        new QRadioButton(
            QStringLiteral("Automatically configure to use  Netscape Navigator to test HTML files"),
            page),
        "UseNetscapeRadio");
    UseIExploreRadio = named(new QRadioButton(QStringLiteral("Automatically configure to use "
                                                             "Microsoft Internet Explorer to test "
                                                             "HTML files"),
                                              page),
                             "UseIExploreRadio");
    UseOtherRadio = named(new QRadioButton(QStringLiteral("Specify the program to use"), page),
                          "UseOtherRadio");
    // Writes the new edit and button into the member pointers passed by reference.
    auto field = [page](const char* editName, QLineEdit*& edit, const char* buttonName,
                        QPushButton*& button) {
        edit = named(new QLineEdit(page), editName);
        button = named(new QPushButton(QStringLiteral("Browse..."), page), buttonName);
    };
    field("TestProgEdit", TestProgEdit, "TestProgBrowseBtn", TestProgBrowseBtn);
    field("ImageEditorEdit", ImageEditorEdit, "ImageEditorBrowseButton", ImageEditorBrowseButton);
    field("WorkDirEdit", WorkDirEdit, "WorkDirButton", WorkDirButton);
    TestProgLabel =
        named(new QLabel(QStringLiteral("Program to Test HTML Files"), page), "TestProgLabel");
    TestProgLabel->setBuddy(TestProgEdit);

    auto* grid = new QGridLayout;
    int row = 0;
    // Each field takes two grid rows: the label spans both columns, then the edit goes in column 0
    // and its button in column 1, with row advanced twice. The test program uses rows 0 and 1, the
    // image viewer 2 and 3, and the working folder 4 and 5.
    auto addField = [&](QLabel* label, QLineEdit* edit, QPushButton* button) {
        label->setBuddy(edit);
        grid->addWidget(label, row++, 0, 1, 2);
        grid->addWidget(edit, row, 0);
        grid->addWidget(button, row++, 1);
    };
    addField(TestProgLabel, TestProgEdit, TestProgBrowseBtn);
    addField(new QLabel(QStringLiteral("Image Viewer"), page), ImageEditorEdit,
             ImageEditorBrowseButton);
    addField(new QLabel(QStringLiteral("Working Directory"), page), WorkDirEdit, WorkDirButton);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(UseNetscapeRadio);
    layout->addWidget(UseIExploreRadio);
    layout->addWidget(UseOtherRadio);
    layout->addLayout(grid);
    layout->addStretch();
    TabbedNotebook1->addTab(page, QStringLiteral("Helpers"));

    // Toggled fires for the radio turned off as well as the one turned on. radioClicked reads only
    // UseOtherRadio, so both calls give the same result.
    for (QRadioButton* r : {UseNetscapeRadio, UseIExploreRadio, UseOtherRadio})
        connect(r, &QRadioButton::toggled, this, [this] { radioClicked(); });
    connect(TestProgBrowseBtn, &QPushButton::clicked, this, [this] { TestProgBrowseBtnClick(); });
    connect(ImageEditorBrowseButton, &QPushButton::clicked, this,
            [this] { ImageEditorBrowseButtonClick(); });
    connect(WorkDirButton, &QPushButton::clicked, this, [this] { WorkDirButtonClick(); });
}

void TTabbedNotebookDlg::buildColorsPage() {
    auto* page = new QWidget;
    SyntaxHighlighting =
        captioned<QCheckBox>(page, "SyntaxHighlighting", "Use Syntax Highlighting");
    PaintBox1 = new TSyntaxPreview(page);
    NormalButton = captioned<QPushButton>(page, "NormalButton", "Normal...");
    TagsButton = captioned<QPushButton>(page, "TagsButton", "Tags...");
    EntitiesButton = captioned<QPushButton>(page, "EntitiesButton", "Entities...");
    QuotedButton = captioned<QPushButton>(page, "QuotedButton", "Quoted...");
    auto* buttons = new QHBoxLayout;
    // Role counts 0 to 3 in the order Normal, Tags, Entities, Quoted. Each lambda captures its own
    // copy, so a button's role is its index into colors_ and colorChosen_.
    int role = 0;
    for (QPushButton* b : {NormalButton, TagsButton, EntitiesButton, QuotedButton}) {
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, role] { ChooseSyntaxColor(role); });
        ++role;
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(SyntaxHighlighting);
    layout->addWidget(new QLabel(QStringLiteral("Editor Preview"), page));
    layout->addWidget(PaintBox1);
    layout->addLayout(buttons);
    layout->addStretch();
    TabbedNotebook1->addTab(page, QStringLiteral("Colors"));
}

// Builds a grid of 26 rows, one per letter, with the key names in column 0 and the editable texts
// in column 1.
void TTabbedNotebookDlg::buildQuickKeysPage() {
    auto* page = new QWidget;
    StringGrid1 = named(new QTableWidget(26, 2, page), "StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 65);
    StringGrid1->setColumnWidth(1, 227);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    // Row height is at least 16 pixels, or the font height plus 4 when that is larger.
    StringGrid1->verticalHeader()->setDefaultSectionSize(
        std::max(16, StringGrid1->fontMetrics().height() + 4));
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setTabKeyNavigation(false); // Tab leaves the grid, as in the other pages
    // Row r names letter 'A' + r: row 0 is "Ctrl+Q A" and row 25 is "Ctrl+Q Z".
    for (int r = 0; r < 26; ++r) {
        // The first column is fixed: it names the keys and cannot be edited.
        auto* key = new QTableWidgetItem(QStringLiteral("Ctrl+Q ") + QChar(u'A' + r));
        // With only ItemIsEnabled, the key cell can be neither selected nor edited.
        key->setFlags(Qt::ItemIsEnabled);
        key->setBackground(palette().button());
        StringGrid1->setItem(r, 0, key);
        StringGrid1->setItem(r, 1, new QTableWidgetItem);
    }
    // Starts on the first text cell, so typing goes straight into the text for Ctrl+Q A.
    StringGrid1->setCurrentCell(0, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel(QStringLiteral("Use Ctrl+Q combinations for quick entry of common text"), page));
    layout->addWidget(StringGrid1);
    TabbedNotebook1->addTab(page, QStringLiteral("QuickKeys"));
}

void TTabbedNotebookDlg::radioClicked() {
    // Netscape and Internet Explorer need no program named; only Other takes the field.
    const bool other = UseOtherRadio->isChecked();
    TestProgLabel->setEnabled(other);
    TestProgEdit->setEnabled(other);
    TestProgBrowseBtn->setEnabled(other);
}

// Most values come from SetupManager, but NewlineAfterTitle, UseActualCharacters and WorkDir are
// read from the store directly, as writeSettings writes them.
void TTabbedNotebookDlg::readSettings() {
    TabbedNotebook1->setCurrentIndex(0);
    const TSettingsStore store(SettingsKeyPath());
    SyntaxHighlighting->setChecked(SetupManager->SyntaxHighlighting());
    WordWrap->setChecked(SetupManager->WordWrap());
    NewlineAfterTitle->setChecked(store.ReadBool(kSettings, "NewlineAfterTitle", false));
    UseAcualCharacters->setChecked(store.ReadBool(kSettings, "UseActualCharacters", false));
    LowerCaseTags->setChecked(SetupManager->LowerCaseTags());
    MaximizeCheck->setChecked(SetupManager->MDIChildMaximize());
    ForceHTMLExtCheck->setChecked(SetupManager->ForceHTMLExt());
    UseLogicalStyles->setChecked(SetupManager->UseLogicalStyles());
    ::UseActualCharacters = UseAcualCharacters->isChecked();
    ::NewlineAfterTitle = NewlineAfterTitle->isChecked();
    // Holds the colours in the preview's role order. colorChosen_ stays all false here, so an OK
    // with no colour chosen writes no colour.
    colors_ = {SetupManager->TextColor(), SetupManager->ElementColor(), SetupManager->EntityColor(),
               SetupManager->QuoteColor()};
    PaintBox1->SetColors(colors_);
    UseColorNamesCheck->setChecked(SetupManager->UseColorNames());

    const QString prog = SetupManager->ProgPath();
    // "Netscape" and "IExplore" are stored markers for the first two radios. Any other text, the
    // empty one included, is a program path and selects Other with that text in the field.
    if (prog == QLatin1String("Netscape")) {
        UseNetscapeRadio->setChecked(true);
    } else if (prog != QLatin1String("IExplore")) {
        TestProgEdit->setText(prog);
        UseOtherRadio->setChecked(true);
    } else {
        UseIExploreRadio->setChecked(true);
    }
    // Called directly as well, so the program field's enabled state follows the radio just checked
    // without relying on the toggled signal.
    radioClicked();

    DefFileExtEdit->setText(SetupManager->DefFileExt());
    // findData gives -1 when the stored encoding is not in the list, which leaves no item
    // selected.
    DefaultEncodingCombo->setCurrentIndex(
        DefaultEncodingCombo->findData(int(DefaultEncodingSetting())));
    ImageEditorEdit->setText(SetupManager->ImageViewer());
    // The working folder is stored raw under "WorkDir", not through SetupManager, and
    // writeSettings writes it back the same way.
    const QString workDir = store.ReadString(kSettings, "WorkDir", QString());
    WorkDirEdit->setText(workDir);
    // A folder that has gone is not made the working folder; OK reports it.
    if (!workDir.isEmpty() && FactsOf(workDir).isFolder) SetWorkDir(workDir);

    LoadQuickKeys();
    // LoadQuickKeys must run first. The QuickKeys table is indexed 0 to 25, and entry r holds the
    // text for row r.
    for (int r = 0; r < 26; ++r)
        StringGrid1->item(r, 1)->setText(QuickKeys()[std::size_t(r)].Text);
}

void TTabbedNotebookDlg::OKBtnClick() {
    // A QuickKey text still being typed (OK pressed with Alt+O) is taken as it stands.
    OKBtn->setFocus();
    // Taken from the field as typed; the check below runs before anything is written.
    const QString workDir = WorkDirEdit->text();
    // Checked before anything is stored: a refused OK leaves every setting as it was.
    if (!workDir.isEmpty() && !FactsOf(workDir).isFolder) {
        platform::prompts().messageBox(
            QStringLiteral("Error"), QStringLiteral("Working Directory does not exist: ") + workDir,
            MsgKind::Error, MsgButtons::Ok);
        // Back to the field to correct, which OK pressed on another page did not show.
        TabbedNotebook1->setCurrentWidget(WorkDirEdit->parentWidget());
        WorkDirEdit->setFocus();
        WorkDirEdit->selectAll();
        return;
    }
    // Reached only when the folder is empty or exists, so a refused OK stores nothing at all.
    writeSettings();
    // The folder becomes the working folder only after the settings are stored; an empty field
    // leaves the current one unchanged.
    if (!workDir.isEmpty()) SetWorkDir(workDir + QStringLiteral("/."));
    accept();
}

// Copies every control back. The two globals are set first so the program sees them at once, then
// the SetupManager setters and direct store writes follow. A failed store write shows its message
// at most once in a run.
void TTabbedNotebookDlg::writeSettings() {
    TSettingsStore store(SettingsKeyPath());
    ::UseActualCharacters = UseAcualCharacters->isChecked();
    ::NewlineAfterTitle = NewlineAfterTitle->isChecked();
    SetupManager->SetForceHTMLExt(ForceHTMLExtCheck->isChecked());
    SetupManager->SetSyntaxHighlighting(SyntaxHighlighting->isChecked());
    SetupManager->SetWordWrap(WordWrap->isChecked());
    store.WriteBool(kSettings, "NewlineAfterTitle", NewlineAfterTitle->isChecked());
    SetupManager->SetLowerCaseTags(LowerCaseTags->isChecked());
    SetupManager->SetUseLogicalStyles(UseLogicalStyles->isChecked());
    SetupManager->SetMDIChildMaximize(MaximizeCheck->isChecked());
    store.WriteBool(kSettings, "UseActualCharacters", UseAcualCharacters->isChecked());
    // Roles not chosen in this dialog are left untouched in SetupManager.
    if (colorChosen_[TSyntaxPreview::Normal]) SetupManager->SetTextColor(colors_[0]);
    if (colorChosen_[TSyntaxPreview::Tags]) SetupManager->SetElementColor(colors_[1]);
    if (colorChosen_[TSyntaxPreview::Entities]) SetupManager->SetEntityColor(colors_[2]);
    if (colorChosen_[TSyntaxPreview::Quoted]) SetupManager->SetQuoteColor(colors_[3]);
    SetupManager->SetUseColorNames(UseColorNamesCheck->isChecked());
    // A leading dot is dropped, so ".htm" is stored as "htm".
    SetupManager->SetDefFileExt(StoredDefFileExt(DefFileExtEdit->text()));
    // The encoding is stored by its shown name, not by the item's int data.
    store.WriteString(kSettings, "DefaultEncoding", DefaultEncodingCombo->currentText());
    // The radio choice travels through ProgPath. The first two radios replace the field text with
    // their marker before it is saved, and readSettings maps the marker back to the radio.
    if (UseNetscapeRadio->isChecked()) TestProgEdit->setText(QStringLiteral("Netscape"));
    if (UseIExploreRadio->isChecked()) TestProgEdit->setText(QStringLiteral("IExplore"));
    SetupManager->SetProgPath(TestProgEdit->text());
    SetupManager->SetImageViewer(ImageEditorEdit->text());
    store.WriteString(kSettings, "WorkDir", WorkDirEdit->text());
    // Each grid text is copied into QuickKeys before SaveQuickKeys writes the table.
    for (int r = 0; r < 26; ++r)
        QuickKeys()[std::size_t(r)].Text = StringGrid1->item(r, 1)->text();
    SaveQuickKeys();
}

void TTabbedNotebookDlg::HelpBtnClick() {
    static const char* const topics[] = {"setup_options", "setup_paths", "setup_colors",
                                         "setup_quickkeys"};
    // One topic per page in build order. The clamp keeps the index from 0 to 3, so -1 (no page)
    // opens the options topic.
    const int page = std::clamp(TabbedNotebook1->currentIndex(), 0, 3);
    platform::help().showTopic(QStringLiteral("quillant32"), QString::fromLatin1(topics[page]));
}

// The open dialog starts in the folder of the current text when that text is an absolute path
// whose folder exists, else in the remembered dialog folder, and proposes the current bare name.
void TTabbedNotebookDlg::browseProgram(const QString& title, QLineEdit* field) {
    const QString now = field->text();
    const QString folder = QDir::isAbsolutePath(now) && FactsOf(FolderOf(now)).isFolder
                               ? FolderOf(now)
                               : DialogFolder(QString());
    const std::optional<QString> name = platform::prompts().openFileName(
        title, QStringLiteral("Programs (*)|*|"), BareName(now), folder);
    // Cancel leaves the field as it was. A chosen file also becomes the remembered dialog folder.
    if (!name) return;
    RememberDialogFolder(*name);
    field->setText(*name);
}

void TTabbedNotebookDlg::TestProgBrowseBtnClick() {
    browseProgram(QStringLiteral("Specify Test Program"), TestProgEdit);
}

void TTabbedNotebookDlg::ImageEditorBrowseButtonClick() {
    browseProgram(QStringLiteral("Specify Image Viewer"), ImageEditorEdit);
}

// Browsing starts from the typed folder when it exists, else from the current working folder.
// Choosing only fills the field; OK makes it the working folder.
void TTabbedNotebookDlg::WorkDirButtonClick() {
    const QString now = WorkDirEdit->text();
    const std::optional<QString> folder = platform::prompts().chooseFolder(
        QStringLiteral("Working Directory"),
        !now.isEmpty() && FactsOf(now).isFolder ? now : GetWorkDir());
    if (folder) WorkDirEdit->setText(*folder);
}

// Works on a copy of the role's colour, so a cancelled choice changes nothing. role must be 0 to
// 3, the index range of both arrays.
void TTabbedNotebookDlg::ChooseSyntaxColor(int role) {
    qed::TQedColor color = colors_[std::size_t(role)];
    QString text;
    if (ChooseColor(color, text)) {
        colors_[std::size_t(role)] = color;
        colorChosen_[std::size_t(role)] = true;
    }
    // Redraws the preview whether or not a colour was taken.
    PaintBox1->SetColors(colors_);
}

// The dialog lives on the stack for one run, and its constructor reads the settings, so each
// opening shows the values stored now.
bool ShowPreferences(QWidget* mainWindow) {
    TTabbedNotebookDlg dialog(mainWindow);
    // Centred only when the main form exists; otherwise the dialog opens where Qt places it.
    if (MainForm) MainForm->CenterOverMainWindow(&dialog);
    return platform::dialogRunner().exec(dialog) == QDialog::Accepted;
}
