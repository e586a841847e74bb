#pragma once
// The document window: one HTML document in an editor, with its markup menus, which the main
// window merges into its menu bar while this window is active.

#include "editor/HtmlEditor.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

namespace qedqt {
class QedEditorWidget;
}

// The encoding new documents take, and files whose bytes do not say: Settings\DefaultEncoding.
qed::TQedEncoding DefaultEncodingSetting();

class TMDIChild : public QWidget {
    Q_OBJECT
public:
    // Makes the window as FormCreate does; caption "Untitled".
    explicit TMDIChild(QWidget* parent = nullptr);
    ~TMDIChild() override;

    qed::TQedHtmlEditor& Editor();
    qedqt::QedEditorWidget* EditorWidget() const { return editor_; }
    QString Caption() const { return windowTitle(); }
    QSize sizeHint() const override { return {552, 237}; }
    void SetCaption(const QString& caption);
    // What the document's bytes are: every feature that turns them into characters, or
    // characters into them, asks here.
    qed::TQedEncoding Encoding() const;
    // "UTF-8", "UTF-8 BOM" or "Windows-1252", as the status bar shows it.
    QString EncodingName() const;
    // Reads the file again as the given encoding (asking first when the text has changed); an
    // untitled text takes its own bytes as that encoding.
    void ReopenAs(qed::TQedEncoding encoding);
    // Writes the text in the given encoding, as one change Undo takes back.
    void ConvertTo(qed::TQedEncoding encoding);

    // The top-level menus, in merge-group order, with their groups.
    const std::vector<std::pair<int, QMenu*>>& Menus() const { return menus_; }
    // A menu item of this window by component name; null when there is none.
    QAction* Action(const QString& name) const;

    // Operations the main window calls.
    bool SaveDocument();
    bool SaveDocumentAsDos();
    bool SaveDocumentAsUnix();
    void InsertFileAtCaret(const QString& name);
    void LoadTextFrom(const QString& name);
    void ApplyPreferences();
    // Sets the editor's font from the store's Font section (creation and Editor Font).
    void ApplyEditorFont();
    // The window's file was rewritten on disk by another command (a multi-file replace): an
    // unmodified text is read again, caret and top line kept where they still fit; a modified
    // one asks first whether to read it again, losing the window's changes, or keep its text.
    void FileChangedOnDisk();
    void EditRightButtonMenu();
    void HelpTopicSearch();
    // The designers: each inserts its source at the caret on OK.
    void TableWiz1Click();
    void FormWiz1Click();
    // HTML Tidy over the text; the result opens in a new untitled window.
    void Tidy1Click();

    // The Table Tags and Form Tags commands that ask before inserting.
    void Table1Click();
    void Form2Click();
    void Input1Click();
    void TextArea1Click();
    void Select1Click();

    // The element and object dialogs, each inserting what it composes on OK.
    void HRwithOptions1Click();
    void FontSize1Click();
    void BaseFontSize1Click();
    void Marquee1Click();
    void MultipleColumns1Click();
    void Spacer1Click();
    void Video1Click();
    void JavaApplet1Click();
    void Script1Click();
    void EmbedOLEobjectNetscape1Click();

    // The markup insertion core.
    void InsertTagPair(const QString& startText, const QString& endText);
    void InsertMarkup(const QString& text);
    void InsertVerbatim(const QString& text);
    QString ApplyTagCase(const QString& text) const;
    // The container dialog, then the element it composes; nothing unless OK.
    void InsertElementWithOptions(const QString& caption, const QString& tagName);
    void FormatAsList(const QString& listTag);
    void FormatAsDefinitionList();
    void RepeatLastMarkup1Click();
    // The link and image dialogs; a picture dropped on the main window opens the image dialog
    // with the picture as its source.
    void Link2Click();
    void Image1Click();
    void InsertDroppedPicture(const QString& fileName);

    // The transformations of the Edit and Structure menus.
    void RemoveHTMLTags1Click();
    void AutoParagraphFormat1Click();
    // Tags at the start and end of every paragraph that matches the dialog's search text.
    void IntelligentTagInsert1Click();
    void StandardDocumentOutline1Click();
    void Title1Click();
    // The document properties dialog over the head and body start tag; on OK they are
    // rewritten and the skeleton is completed (File New and Document Properties).
    void WriteDocumentHead();
    // Select "<tagName" through the next "/tagName>", or "<tagName" through the next ">", and
    // return the selected text; empty, the selection as it was, when an end is missing.
    QString FindElement(const QString& tagName);
    QString FindStartTag(const QString& tagName);
    // The caret to the start of the paragraph after the body start tag.
    void GoToBody();

    // Asks to save a modified text; false when the window must stay (FormCloseQuery).
    bool CanClose();
    // Closes the window without asking again (the main window has asked already).
    void CloseWithoutAsking();

    // The editor's status event: the main window's panels and enabled commands.
    void EditorShowStatus(std::int32_t line, std::int32_t col);
    // The status for the caret as it stands.
    void showStatusNow();

    // The options of this window's last search: the editor's search option bits.
    std::uint8_t SearchOptions() const { return searchOptions_; }
    void SetSearchOptions(std::uint8_t options) { searchOptions_ = options; }
    // The editor's user commands: the QuickKeys.
    void UserCommandHandler(qed::TQedCommand command);

    QMenu* RightButtonMenu() const { return rightMenu_; }
    void BuildRightButtonMenu();
    void DynamicItemClick(const QString& targetName);

protected:
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void buildMenus();
    void connectHandlers();
    void connectMarkupCommands();
    void connectDesignerCommands();
    void connectElementCommands();
    // The font dialog for FONT or BASEFONT, wrapping the selection; remembered as itemName.
    void insertFont(const char* itemName, const QString& tag);
    // Each line of a designer's source followed by a line feed, through the markup core.
    void insertSourceLines(const QStringList& lines);
    void connectSearchAndEntityCommands();
    void connectTransformCommands();
    // Stores the item as the one "Repeat Last Markup" clicks.
    void remember(const char* itemName);
    // A prompt row: asks, then inserts with the entered value; stored as last markup either way.
    void promptRow(const char* itemName, const QString& caption, const QString& prompt,
                   const std::function<void(const QString&)>& insert);
    // The selected lines, as the list formatters read them.
    std::optional<QStringList> selectedLines();
    void applyColors();
    void applyWrapColumn();
    // Asks for a name as both Save As commands do; nullopt when the user gives none.
    std::optional<QString> askForName(const QString& title);
    // Saves under a name the user gives, with the line ends of the style.
    bool saveAs(const QString& title, qed::TQedHtmlEditor::TLineEndStyle lineEndStyle);
    // Runs a save; a failure is reported and gives false, the text staying modified.
    bool runSave(const std::function<void()>& save);
    void showError(const QString& text);
    // The image dialog over the selection's image tag (prefix and suffix: the selected text
    // around it) or a dropped picture; inserts on OK.
    void runImageDialog(const QString& prefix, const QString& tag, const QString& suffix,
                        const QString& source);
    // Runs a command, turning an escaping error into a message box.
    void guarded(const std::function<void()>& command);

    qedqt::QedEditorWidget* editor_ = nullptr;
    qed::TQedHtmlEditor* logic_ = nullptr;
    std::vector<std::pair<int, QMenu*>> menus_;
    std::map<QString, QAction*> actions_;
    QPointer<QMenu> rightMenu_;
    bool maximizeOnShow_ = false;
    bool closeConfirmed_ = false;
    std::uint8_t searchOptions_ = 0;
};
