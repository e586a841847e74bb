/*
 * Implements the document window: a widget holding one QedEditorWidget whose editor logic it
 * configures, plus menus built from the ChildMenuSpecs tables and kept in menus_ with their merge
 * groups. Each menu item becomes a QAction stored under its object name in actions_, and the
 * connect functions wire names to handlers. Handlers run through guarded, so a std::exception
 * becomes an error box. Markup commands go through InsertTagPair, InsertMarkup or InsertVerbatim;
 * these convert text to the editor's encoding, and the first two also apply the tag-case setting.
 * Saving, confirmed closing, status panels in the main window and a user-editable right-button
 * menu complete the window.
 */
#include "document/ChildWin.h"

#include "app/ColorScheme.h"
#include "app/FileNames.h"
#include "app/MenuEditorModel.h"
#include "app/ProgramOptions.h"
#include "app/Settings.h"
#include "app/SetupManager.h"
#include "dialogs/PBox.h"
#include "document/ChildMenus.h"
#include "document/CommandsNotBuilt.h"
#include "document/EntityCommands.h"
#include "document/FindReplace.h"
#include "document/HiddenItemKeys.h"
#include "document/MainWindowLink.h"
#include "document/MarkupCore.h"
#include "document/QuickKeys.h"
#include "editor/QedExceptions.h"
#include "editor/qt/QedEditorWidget.h"
#include "editor/qt/QtText.h"
#include "platform/Help.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"
#include "platform/SystemInfo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include <algorithm>

// Starts null. Every use in this file checks it first, so a window without it still edits, but
// reports no status, records no recent file and remembers no markup for repeating.
TMainWindowLink* MainForm = nullptr;

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

namespace {

// Turns a path into the byte form that the editor's file calls take.
std::string localName(const QString& path) {
    return FileNameToBytes(path);
}

// Used when the settings hold no Debug/UndoBufferSize value: 33,554,432 bytes.
constexpr int kDefaultUndoBufferSize = 32 * 1024 * 1024;

// Upper case is the choice when no SetupManager exists.
bool lowerCaseTags() {
    return SetupManager && SetupManager->LowerCaseTags();
}

} // namespace

TMDIChild::TMDIChild(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    resize(552, 237);

    // The editor widget takes ownership of the logic object, so logic_ is read before the move and
    // lives as long as editor_ does.
    auto logic = std::make_unique<qed::TQedHtmlEditor>();
    logic_ = logic.get();
    editor_ = new qedqt::QedEditorWidget(std::move(logic), this);
    editor_->setObjectName(QStringLiteral("Editor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    // Focus given to this window passes on to the editor.
    setFocusProxy(editor_);

    // The design settings of the editor.
    logic_->SetBackupExt("BAK");
    logic_->CaretOvr().SetShape(qed::csBlock);
    logic_->SetHideSelection(false);
    logic_->SetRightMargin(5);
    logic_->WantTab = true;
    logic_->OnShowStatus = [this](std::int32_t l, std::int32_t c) { EditorShowStatus(l, c); };
    // Quick-key commands from the editor run through guarded, like menu commands.
    logic_->OnUserCommand = [this](qed::TQedCommand c) { guarded([&] { UserCommandHandler(c); }); };
    logic_->OnError = [this](qed::ErrorCode& code) {
        showError(QString::fromLatin1(qed::ErrorMessage(code)));
    };

    // The menus must exist before handlers are wired and unbuilt commands are disabled, because
    // both look actions up by name, and Action returns null for names not yet built.
    buildMenus();
    connectHandlers();
    DisableCommandsNotBuilt([this](const QString& name) -> QObject* { return Action(name); });
    // The wrap column follows the editor's own width, font changes included.
    connect(editor_, &qedqt::QedEditorWidget::Resized, this, [this] { applyWrapColumn(); });

    // Creation, in order.
    if (MainForm) logic_->SetController(MainForm->MainController());
    // Read once here and used up by the first showEvent.
    maximizeOnShow_ = SetupManager && SetupManager->MDIChildMaximize();
    if (SetupManager && SetupManager->SyntaxHighlighting()) applyColors();
    const bool wrap = SetupManager && SetupManager->WordWrap();
    logic_->SetWordWrap(wrap);
    // Wrapped text never runs past the right edge, so only the vertical scroll bar is kept.
    logic_->SetScrollBars(wrap ? qed::ssVertical : qed::ssBoth);
    applyWrapColumn();

    TSettingsStore store(SettingsKeyPath());
    // A history large enough to undo whole-page edits; a change that still does not fit is
    // said on the status line.
    logic_->SetUndoBufferSize(std::uint32_t(
        std::max(store.ReadInteger("Debug", "UndoBufferSize", kDefaultUndoBufferSize), 0)));
    logic_->OnChangeNotUndoable = [this] {
        // Sent to the top-level window so that its status bar shows the tip.
        QStatusTipEvent tip(QStringLiteral("This change cannot be undone."));
        QCoreApplication::sendEvent(window(), &tip);
    };
    logic_->DefaultEncoding = DefaultEncodingSetting();
    logic_->SetEncodingInfo({logic_->DefaultEncoding, false});
    // Debug switch: no history at all, with Undo and Redo greyed out to match.
    if (store.ReadBool("Debug", "NoUndo", false)) {
        logic_->SetUndoBufferSize(0);
        Action("Undo1")->setEnabled(false);
        Action("Redo1")->setEnabled(false);
    }
    ApplyEditorFont();

    // Hidden from the menu. When triggered, its handler only reports that no spell checker exists.
    Action("CheckSpelling1")->setVisible(false);
    KeepKeyWhileHidden(this, Action("CheckSpelling1"));
    BuildRightButtonMenu();
    showStatusNow();
}

// buildMenus creates each menu without a parent, so nothing else deletes them. Each menu deletes
// the actions it created.
TMDIChild::~TMDIChild() {
    // The menus live outside this widget (in the main window's menu bar while merged).
    for (auto& [group, menu] : menus_)
        delete menu;
}

qed::TQedHtmlEditor& TMDIChild::Editor() {
    return *logic_;
}

void TMDIChild::SetCaption(const QString& caption) {
    setWindowTitle(caption);
    // The main window refreshes its menu items after every caption change.
    if (MainForm) MainForm->UpdateMenuItems();
}

// ---------------------------------------------------------------------------------------------
// Menus

void TMDIChild::buildMenus() {
    // Held in a std::function so that the lambda can call itself for submenus.
    std::function<void(QMenu*, const std::vector<TMenuItemSpec>&)> fill =
        [&](QMenu* menu, const std::vector<TMenuItemSpec>& items) {
            for (const TMenuItemSpec& item : items) {
                // Separators keep their component name as object name, but they are not entered in
                // actions_.
                if (QLatin1String(item.caption) == QLatin1String("-")) {
                    menu->addSeparator()->setObjectName(QString::fromLatin1(item.name));
                    continue;
                }
                QAction* a;
                if (!item.items.empty()) {
                    QMenu* sub = menu->addMenu(QString::fromLatin1(item.caption));
                    a = sub->menuAction();
                    fill(sub, item.items);
                } else {
                    a = menu->addAction(QString::fromUtf8(item.caption));
                }
                a->setObjectName(QString::fromLatin1(item.name));
                // For Enter this also binds the keypad's Enter.
                a->setShortcuts(ShortcutKeys(item));
                a->setStatusTip(QString::fromUtf8(item.hint));
                a->setVisible(item.visible);
                // The shortcut works while the focus is in this window, menu merged or not.
                a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                // Adding the action to this widget makes its shortcut live while focus is inside
                // the window, whether or not the menu is on screen.
                addAction(a);
                // A name used twice keeps the action built last.
                actions_[a->objectName()] = a;
            }
        };
    for (const TMenuSpec& table : ChildMenuSpecs()) {
        auto* menu = new QMenu(QString::fromLatin1(table.caption));
        menu->setObjectName(QString::fromLatin1(table.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(table.name));
        fill(menu, table.items);
        // A table with no items gives a greyed-out menu title.
        menu->menuAction()->setEnabled(!table.items.empty());
        menus_.emplace_back(table.group, menu);
    }
}

// Returns nullptr when no item of that name was built.
QAction* TMDIChild::Action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// Only exceptions derived from std::exception are caught. Their text is read as local 8-bit.
void TMDIChild::guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
}

void TMDIChild::connectHandlers() {
    // Names with no action are skipped here without an error.
    auto on = [this](const char* name, std::function<void()> handler) {
        if (QAction* a = Action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, [this, handler] { guarded(handler); });
    };
    // Wraps an editor command id as a handler. The Hidden variants below share the command of
    // their visible twin.
    auto command = [this](qed::TQedCommand cmd) {
        return [this, cmd] { logic_->ExecuteCommand(cmd); };
    };
    on("Undo1", command(qed::ccUndo));
    on("Redo1", command(qed::ccRedo));
    on("RepeatLastMarkup1", [this] { RepeatLastMarkup1Click(); });
    on("Cut1", command(qed::ccCut));
    on("HiddenCut1", command(qed::ccCut));
    on("Copy1", command(qed::ccCopy));
    on("HiddenCopy1", command(qed::ccCopy));
    on("Paste1", command(qed::ccPaste));
    on("HiddenPaste1", command(qed::ccPaste));
    on("Delete1", [this] { logic_->DeleteSelection(); });
    on("SelectAll1", [this] { logic_->SelectAll(false); });
    on("Tidy1", [this] { Tidy1Click(); });
    on("CheckSpelling1", [] {
        platform::prompts().messageBox(
            QStringLiteral("Information"),
            QStringLiteral("Spell Checker not available in this version"), MsgKind::Information,
            MsgButtons::Ok);
    });
    connectMarkupCommands();
    connectDesignerCommands();
    connectElementCommands();
    connectSearchAndEntityCommands();
    connectTransformCommands();
}

// Records the item for Repeat Last Markup. An unknown name records a null action.
void TMDIChild::remember(const char* itemName) {
    if (MainForm) MainForm->SetLastMarkupControl(Action(QString::fromLatin1(itemName)));
}

void TMDIChild::connectMarkupCommands() {
    // The rows that are a pair or an insertion, straight from the table.
    std::function<void(const std::vector<TMenuItemSpec>&)> bind =
        [&](const std::vector<TMenuItemSpec>& items) {
            for (const TMenuItemSpec& item : items) {
                bind(item.items);
                const TMenuDoes& does = item.does;
                if (does.action != TMenuAction::Pair && does.action != TMenuAction::Insert)
                    continue;
                const QString start = QString::fromLatin1(does.start);
                const QString end = QString::fromLatin1(does.end);
                const bool pair = does.action == TMenuAction::Pair;
                const char* name = item.name;
                const bool repeat = item.repeatable;
                // Values are captured by copy because the slot outlives this loop. The item name
                // is a pointer into the tables ChildMenuSpecs returns.
                connect(Action(QString::fromLatin1(name)), &QAction::triggered, this,
                        [this, start, end, pair, name, repeat] {
                            guarded([&] {
                                if (pair)
                                    InsertTagPair(start, end);
                                else
                                    InsertMarkup(start);
                                // Only rows marked repeatable are recorded, and only after their
                                // insertion ran without throwing.
                                if (repeat) remember(name);
                            });
                        });
            }
        };
    for (const TMenuSpec& menu : ChildMenuSpecs())
        bind(menu.items);

    auto on = [this](const char* name, std::function<void()> handler) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler] { guarded(handler); });
    };
    // Horizontal rule and paragraph: Shift held runs the command with options instead.
    on("HardRule1", [this] {
        // Recorded before the branch, so repeating this item checks Shift again: Repeat with Shift
        // held opens the options command instead of inserting <HR>.
        remember("HardRule1");
        if (platform::systemInfo().shiftHeld())
            Action("HRwithOptions1")->trigger();
        else
            InsertMarkup(QStringLiteral("<HR>"));
    });
    on("Paragraph1", [this] {
        remember("Paragraph1");
        if (platform::systemInfo().shiftHeld())
            Action("ParagraphContainer1")->trigger();
        else
            InsertMarkup(QStringLiteral("<P>"));
    });
    on("ParagraphContainer1", [this] {
        // The item is remembered even when the options dialog is cancelled.
        InsertElementWithOptions(QStringLiteral("Paragraph"), QStringLiteral("P"));
        remember("ParagraphContainer1");
    });
    on("Division1", [this] {
        InsertElementWithOptions(QStringLiteral("Division"), QStringLiteral("DIV"));
        remember("Division1");
    });
    // Level 3 maps to item Style31 and tag H3. That inserts "<H3>" and "</H3>", and the end part
    // gets a line break when NewlineAfterTitle is set.
    for (int level = 1; level <= 6; ++level) {
        static const char* const names[] = {"Style11", "Style21", "Style31",
                                            "Style41", "Style51", "Style61"};
        const char* name = names[level - 1];
        on(name, [this, level, name] {
            const QString tag = QStringLiteral("H%1").arg(level);
            if (platform::systemInfo().shiftHeld()) {
                // With Shift held the options dialog is used instead, and the heading is still
                // remembered for Repeat.
                InsertElementWithOptions(QStringLiteral("Heading Style %1").arg(level), tag);
            } else {
                QString endTag = QStringLiteral("</") + tag + u'>';
                if (NewlineAfterTitle) endTag += u'\n';
                InsertTagPair(u'<' + tag + u'>', endTag);
            }
            remember(name);
        });
    }
    on("Bold1", [this] {
        const bool logical = SetupManager && SetupManager->UseLogicalStyles();
        InsertTagPair(logical ? QStringLiteral("<STRONG>") : QStringLiteral("<B>"),
                      logical ? QStringLiteral("</STRONG>") : QStringLiteral("</B>"));
        remember("Bold1");
    });
    on("Italic1", [this] {
        const bool logical = SetupManager && SetupManager->UseLogicalStyles();
        InsertTagPair(logical ? QStringLiteral("<EM>") : QStringLiteral("<I>"),
                      logical ? QStringLiteral("</EM>") : QStringLiteral("</I>"));
        remember("Italic1");
    });
    on("Link2", [this] { Link2Click(); });
    on("Image1", [this] { Image1Click(); });
    on("UnorderedList1", [this] { FormatAsList(QStringLiteral("UL")); });
    on("OrdererdList1", [this] { FormatAsList(QStringLiteral("OL")); });
    on("Menu1", [this] { FormatAsList(QStringLiteral("MENU")); });
    on("Directory1", [this] { FormatAsList(QStringLiteral("DIR")); });
    on("DefinitionList1", [this] { FormatAsDefinitionList(); });

    on("MakeLinkFromURL1", [this] {
        // The entered text becomes the link text after the HREF, so a selection "page.htm" and
        // text "Home" give <A HREF="page.htm">Home</A>.
        promptRow("MakeLinkFromURL1", QStringLiteral("Make Link from URL"),
                  QStringLiteral("Enter text:"), [this](const QString& v) {
                      InsertTagPair(QStringLiteral("<A HREF=\""),
                                    QStringLiteral("\">") + v + QStringLiteral("</A>"));
                  });
    });
    on("Anchor1", [this] {
        promptRow("Anchor1", QStringLiteral("Anchor"), QStringLiteral("Enter Anchor Name:"),
                  [this](const QString& v) {
                      InsertTagPair(QStringLiteral("<A NAME=\"") + v + QStringLiteral("\">"),
                                    QStringLiteral("</A>"));
                  });
    });
    on("Base1", [this] {
        promptRow("Base1", QStringLiteral("Base URL"),
                  QStringLiteral("Enter URL for this document:"), [this](const QString& v) {
                      InsertMarkup(QStringLiteral("<BASE HREF=\"") + v + QStringLiteral("\">"));
                  });
    });
    on("IsIndex1", [this] {
        promptRow("IsIndex1", QStringLiteral("ISINDEX"),
                  QStringLiteral("Prompt text (empty for default):"), [this](const QString& v) {
                      // An empty answer still inserts a plain <ISINDEX>. Only Cancel inserts
                      // nothing.
                      InsertMarkup(v.isEmpty() ? QStringLiteral("<ISINDEX>")
                                               : QStringLiteral("<ISINDEX PROMPT=\"") + v +
                                                     QStringLiteral("\">"));
                  });
    });
    on("MailTo1", [this] {
        promptRow("MailTo1", QStringLiteral("Mail To"), QStringLiteral("Enter e-mail address:"),
                  [this](const QString& v) {
                      InsertTagPair(QStringLiteral("<A HREF=\"mailto:") + v + QStringLiteral("\">"),
                                    QStringLiteral("</A>"));
                  });
    });
}

void TMDIChild::connectSearchAndEntityCommands() {
    auto on = [this](const char* name, std::function<void()> handler) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler] { guarded(handler); });
    };
    on("Find1", [this] { FindAndReplace(*this); });
    on("Replace1", [this] { FindAndReplace(*this); });
    on("FindNext1", [this] { FindNext(*this); });
    on("SelectTag1", [this] { SelectTag(*logic_); });
    on("IntelligentTagInsert1", [this] { IntelligentTagInsert1Click(); });
    // Painting waits while a conversion runs without asking.
    auto converting = [this](int (*convert)(qed::TQedCustomEditor&, qed::TQedEncoding,
                                            const TQuietStart&)) {
        const bool painting = editor_->updatesEnabled();
        convert(*logic_, Encoding(),
                [this, painting](bool quiet) { editor_->setUpdatesEnabled(painting && !quiet); });
        showStatusNow();
    };
    on("ConvertCharacterstoEntities1", [converting] { converting(ConvertCharactersToEntities); });
    on("ConvertEntitiestoCharacters1", [converting] { converting(ConvertEntitiesToCharacters); });
    on("EntitybyCharacterValue1", [this] {
        const std::optional<QString> value =
            platform::prompts().inputBox(QStringLiteral("Entity by Character value"),
                                         QStringLiteral("Enter ASCII value:"), QString());
        // Cancel, or text that EntityForValueText rejects, inserts nothing. The item is remembered
        // in every case.
        if (value)
            if (const std::optional<QString> entity = EntityForValueText(*value))
                InsertMarkup(*entity);
        remember("EntitybyCharacterValue1");
    });
}

void TMDIChild::UserCommandHandler(qed::TQedCommand command) {
    // Commands that are not quick keys are ignored. A defined key's text goes in verbatim, with no
    // tag-case change.
    const TQuickKey* key = QuickKeyForCommand(command);
    if (!key) return;
    if (!key->Text.isEmpty())
        InsertVerbatim(key->Text);
    else
        platform::prompts().messageBox(QStringLiteral("Information"),
                                       QStringLiteral("This QuickKey not defined."),
                                       MsgKind::Information, MsgButtons::Ok);
}

// Runs the insertion only when the prompt is not cancelled; an empty answer counts as an answer.
// The item is remembered even on Cancel.
void TMDIChild::promptRow(const char* itemName, const QString& caption, const QString& prompt,
                          const std::function<void(const QString&)>& insert) {
    const std::optional<QString> value = platform::prompts().inputBox(caption, prompt, QString());
    if (value) insert(*value);
    remember(itemName);
}

// ---------------------------------------------------------------------------------------------
// Settings applied to the editor

void TMDIChild::applyColors() {
    // The ground and the selection come from the desktop's scheme; the text colours are the
    // user's where chosen.
    const TEditorScheme scheme = CurrentScheme();
    // Reads SetupManager without a null check. Both callers call this only after finding
    // SetupManager set.
    logic_->Color = scheme.background;
    logic_->HighlightColors().SetTextColor(scheme.selectionText);
    logic_->HighlightColors().SetBackColor(scheme.selectionBack);
    logic_->SetColors(SetupManager->TextColor(), SetupManager->ElementColor(),
                      SetupManager->EntityColor(), SetupManager->QuoteColor());
}

void TMDIChild::applyWrapColumn() {
    // Wraps one column short of the visible width, never below 1: 80 visible columns wrap at 79.
    logic_->SetWrapColumn(std::max(logic_->VisibleCols() - 1, 1));
}

void TMDIChild::ApplyEditorFont() {
    const TSettingsStore store(SettingsKeyPath());
    qed::TQedFixedFont& font = logic_->FixedFont();
    font.SetName(store.ReadString("Font", "Name", "Courier New").toStdString());
    font.SetSize(store.ReadInteger("Font", "Size", -12));
    // Bold and italic combine as bit flags, so both settings on give fsBold | fsItalic.
    font.SetStyle((store.ReadBool("Font", "Bold", false) ? qed::fsBold : 0u) |
                  (store.ReadBool("Font", "Italic", false) ? qed::fsItalic : 0u));
    font.SetColor(qed::clWindowText);
}

void TMDIChild::ApplyPreferences() {
    if (SetupManager && SetupManager->SyntaxHighlighting())
        applyColors();
    else { // switched off: the desktop's own colours, as in a window opened without it
        logic_->Color = qed::clWindow;
        logic_->HighlightColors().SetTextColor(qed::clHighlightText);
        logic_->HighlightColors().SetBackColor(qed::clHighlight);
        logic_->SetColors(qed::clWindowText, qed::clWindowText, qed::clWindowText,
                          qed::clWindowText);
    }
    // Repaints at once so that the new colours show without an edit.
    editor_->viewport()->update();
}

void TMDIChild::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A desktop switched between light and dark brings the other scheme.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ApplicationPaletteChange)
        ApplyPreferences();
}

void TMDIChild::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The frame's own menu keeps its commands but not their keys: Ctrl+W is File > Close.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->systemMenu())
        for (QAction* a : sub->systemMenu()->actions())
            a->setShortcuts({});
    // Cleared first, so only the first show maximizes. Later shows keep the size the user chose.
    if (maximizeOnShow_) {
        maximizeOnShow_ = false;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
    }
}

// ---------------------------------------------------------------------------------------------
// Status

void TMDIChild::EditorShowStatus(std::int32_t line, std::int32_t col) {
    if (!MainForm) return;
    // Every window refreshes the main window's menu items, even when it is not the active one.
    MainForm->UpdateMenuItems();
    // The panels belong to the active document; another one shows its status when activated.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea() || sub->mdiArea()->currentSubWindow() != sub) return;
    const int style = logic_->LineEndStyle();
    MainForm->FitLineColPanel(logic_->LineCount());
    // Line-end style 1 shows "Unix File", 2 shows "DOS File", and any other value leaves that
    // panel empty.
    MainForm->SetStatusPanels(QStringLiteral("%1:%2").arg(line).arg(col),
                              logic_->Modified() ? QStringLiteral("Modified") : QString(),
                              style == 1   ? QStringLiteral("Unix File")
                              : style == 2 ? QStringLiteral("DOS File")
                                           : QString(),
                              EncodingName());
}

void TMDIChild::showStatusNow() {
    std::int32_t col = 1;
    // GetCaretPosition returns the line and writes the column into col.
    const std::int32_t line = logic_->GetCaretPosition(col);
    EditorShowStatus(line, col);
}

void TMDIChild::showError(const QString& text) {
    platform::prompts().messageBox(QStringLiteral("Error"), text, MsgKind::Error, MsgButtons::Ok);
}

// ---------------------------------------------------------------------------------------------
// Saving

bool TMDIChild::runSave(const std::function<void()>& save) {
    // Only EInOutError is reported here. Other exceptions pass up to the caller's guarded.
    try {
        save();
    } catch (const qed::EInOutError& e) {
        platform::prompts().messageBox(QStringLiteral("File I/O Error"),
                                       QString::fromLocal8Bit(e.what()), MsgKind::Error,
                                       MsgButtons::Ok);
        showStatusNow();
        return false;
    }
    // The modified flag is cleared only after a save that did not throw.
    logic_->SetModified(false);
    showStatusNow();
    return true;
}

bool TMDIChild::SaveDocument() {
    // A document still named Untitled (any letter case) has no file yet, so it goes to Save As
    // with DOS line ends.
    if (QString::fromStdString(logic_->FileName()).compare("Untitled", Qt::CaseInsensitive) == 0)
        return SaveDocumentAsDos();
    const bool crLf = logic_->LineEndStyle() == qed::TQedHtmlEditor::leCrLf;
    // The user made the file read-only: replacing it needs their word.
    if (FactsOf(Caption()).readOnly) {
        const MsgResult r = platform::prompts().messageBox(
            QStringLiteral("Read-Only File"),
            u'"' + Caption() +
                QStringLiteral("\" is read-only.  Replace it all the same?\n\nYes replaces the "
                               "file, No saves the document under another name, Cancel saves "
                               "nothing."),
            MsgKind::Warning, MsgButtons::YesNoCancel);
        // No goes to Save As and keeps the document's current line-end style.
        if (r == MsgResult::No) return crLf ? SaveDocumentAsDos() : SaveDocumentAsUnix();
        if (r != MsgResult::Yes) return false;
    }
    // The caption is the name the document is saved under, exactly as the user chose it.
    const std::string name = localName(Caption());
    if (crLf) return runSave([&] { logic_->SaveToFile(name); });
    // Unix-style documents are written with LF only. CRLF documents use the editor's own
    // SaveToFile.
    return runSave([&] { logic_->SaveWithLineEnd(name, "\n"); });
}

std::optional<QString> TMDIChild::askForName(const QString& title) {
    const std::optional<QString> chosen = platform::prompts().saveFileName(
        title, FileDialogFilter, BareName(Caption()), DialogFolder(Caption()));
    // Cancel and an empty name both give nullopt.
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    // The folder is remembered even if the overwrite question below is then refused.
    RememberDialogFolder(*chosen);
    QString name = *chosen;
    // The extension is added when the bare name has no dot: "index" becomes "index.htm" without a
    // SetupManager, or index plus DefFileExt otherwise.
    if (!BareName(name).contains(u'.'))
        name += u'.' + (SetupManager ? SetupManager->DefFileExt() : QStringLiteral("htm"));
    // The overwrite question is asked about the name with its added extension.
    if (FactsOf(name).exists &&
        platform::prompts().messageBox(QStringLiteral("Confirm"),
                                       name + QStringLiteral(" exists.  Overwrite?"),
                                       MsgKind::Confirmation, MsgButtons::YesNo) != MsgResult::Yes)
        return std::nullopt;
    return name;
}

bool TMDIChild::saveAs(const QString& title, qed::TQedHtmlEditor::TLineEndStyle lineEndStyle) {
    const std::optional<QString> name = askForName(title);
    if (!name) return false;
    const bool crLf = lineEndStyle == qed::TQedHtmlEditor::leCrLf;
    // Writes with the chosen line ends, CRLF or LF, regardless of the document's current style.
    if (!runSave([&] { logic_->SaveWithLineEnd(localName(*name), crLf ? "\r\n" : "\n"); }))
        return false;
    // Only a file that was written renames the window and joins the recent files.
    logic_->SetFileName(localName(*name));
    logic_->SetLineEndStyle(lineEndStyle);
    SetCaption(*name);
    if (MainForm) MainForm->AddRecentFile(*name);
    showStatusNow();
    return true;
}

bool TMDIChild::SaveDocumentAsDos() {
    return saveAs(QStringLiteral("Save As DOS File"), qed::TQedHtmlEditor::leCrLf);
}

bool TMDIChild::SaveDocumentAsUnix() {
    return saveAs(QStringLiteral("Save As UNIX File"), qed::TQedHtmlEditor::leLfOnly);
}

// ---------------------------------------------------------------------------------------------
// Files into the text

void TMDIChild::InsertFileAtCaret(const QString& name) {
    guarded([&] {
        // If InsertFile throws, the modified flag is not set, and the error is shown by guarded.
        logic_->InsertFile(localName(name));
        logic_->SetModified(true);
    });
    showStatusNow();
}

void TMDIChild::LoadTextFrom(const QString& name) {
    // The window keeps its own file name, even if loading throws. The text is marked modified, so
    // the next save writes it to that file.
    const std::string own = logic_->FileName();
    guarded([&] { logic_->LoadFromFile(localName(name)); });
    logic_->SetFileName(own);
    logic_->SetModified(true);
    showStatusNow();
}

// ---------------------------------------------------------------------------------------------
// Closing

bool TMDIChild::CanClose() {
    // An unchanged document closes without a question.
    if (!logic_->Modified()) return true;
    const MsgResult r = platform::prompts().messageBox(
        QStringLiteral("Warning"),
        u'"' + Caption() + QStringLiteral("\" has changed.  Save this file?"), MsgKind::Warning,
        MsgButtons::YesNoCancel);
    // A save that does not happen (cancelled or failed) keeps the window and its text.
    return r == MsgResult::No || (r == MsgResult::Yes && SaveDocument());
}

void TMDIChild::CloseWithoutAsking() {
    // Makes closeEvent skip CanClose. Closing the MDI frame rather than the widget takes the frame
    // away as well.
    closeConfirmed_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void TMDIChild::closeEvent(QCloseEvent* e) {
    if (!closeConfirmed_ && !CanClose()) {
        e->ignore();
        return;
    }
    // Set on acceptance, so a later close event for the same window does not ask again.
    closeConfirmed_ = true;
    delete rightMenu_;
    e->accept();
}

// ---------------------------------------------------------------------------------------------
// The right-button menu

namespace {

// Buttons without text fall back to their tool tip. Objects of any other type give an empty
// caption.
QString captionOf(QObject* target) {
    if (auto* a = qobject_cast<QAction*>(target)) return a->text();
    if (auto* b = qobject_cast<QAbstractButton*>(target))
        return b->text().isEmpty() ? b->toolTip() : b->text();
    return {};
}

// Objects that are neither actions nor buttons are left alone.
void click(QObject* target) {
    if (auto* a = qobject_cast<QAction*>(target))
        a->trigger();
    else if (auto* b = qobject_cast<QAbstractButton*>(target))
        b->click();
}

} // namespace

void TMDIChild::BuildRightButtonMenu() {
    delete rightMenu_;
    rightMenu_ = new QMenu(this);
    rightMenu_->setObjectName(QStringLiteral("RightButtonMenu"));
    // Lookup order here is the main window's component, then this window's action, then a custom
    // button. Names that find nothing get no entry. The caption comes from whichever is found
    // first.
    for (const QString& name : ReadMenuNames()) {
        QObject* target = MainForm ? MainForm->FindComponent(name) : nullptr;
        if (!target) target = Action(name);
        if (!target && MainForm) target = MainForm->FindCustomButton(name);
        if (!target) continue;
        QAction* item = rightMenu_->addAction(captionOf(target));
        item->setProperty("TargetName", name);
        // Entries for commands that are not built stay visible but greyed out.
        item->setEnabled(!CommandNotBuilt(name));
        connect(item, &QAction::triggered, this, [this, name] { DynamicItemClick(name); });
    }
    rightMenu_->addSeparator();
    connect(rightMenu_->addAction(QStringLiteral("Edit Menu...")), &QAction::triggered, this,
            [this] { EditRightButtonMenu(); });
    rightMenu_->addSeparator();
    connect(rightMenu_->addAction(QStringLiteral("Help Topic Search...")), &QAction::triggered,
            this, [this] { HelpTopicSearch(); });
}

void TMDIChild::DynamicItemClick(const QString& targetName) {
    // This window first: the entry runs exactly the command it names here.
    QObject* target = Action(targetName);
    // The target is looked up again on each click, so one that is gone by then simply does
    // nothing.
    if (!target && MainForm) target = MainForm->FindComponent(targetName);
    if (!target && MainForm) target = MainForm->FindCustomButton(targetName);
    if (target) click(target);
}

void TMDIChild::EditRightButtonMenu() {
    // The menu is rebuilt only when the editor reports a change.
    if (MainForm && MainForm->RunMenuEditor(*this)) BuildRightButtonMenu();
}

void TMDIChild::mousePressEvent(QMouseEvent* e) {
    // The menu opens on the press, and the event is not passed on to QWidget.
    if (e->button() == Qt::RightButton && rightMenu_) {
        rightMenu_->popup(e->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(e);
}

void TMDIChild::contextMenuEvent(QContextMenuEvent* e) {
    // The Menu key opens the right-button menu at the caret. A right click has opened it on
    // the press already: the event that follows the click is left alone.
    if (e->reason() != QContextMenuEvent::Keyboard || !rightMenu_) return e->ignore();
    const QWidget* editor = editor_; // the query is public on any widget
    // The caret rectangle is in the editor's coordinates. The menu opens at its bottom-left
    // corner, mapped to screen coordinates.
    const QRect caret = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    rightMenu_->popup(editor->mapToGlobal(caret.bottomLeft()));
    e->accept();
}

void TMDIChild::HelpTopicSearch() {
    // The word under the caret is converted from the document's encoding before the search.
    platform::help().searchKey(QStringLiteral("rovovaza"),
                               qedqt::toQString(logic_->GetCurrentWord(), Encoding()));
}

// ---------------------------------------------------------------------------------------------
// The markup insertion core

QString TMDIChild::ApplyTagCase(const QString& text) const {
    // Goes through the document's encoding, so the case change works on the same bytes the editor
    // stores.
    return qedqt::toQString(::ApplyTagCase(qedqt::fromQString(text, Encoding()), lowerCaseTags()),
                            Encoding());
}

void TMDIChild::InsertTagPair(const QString& startText, const QString& endText) {
    const std::string start = qedqt::fromQString(startText, Encoding()),
                      end = qedqt::fromQString(endText, Encoding());
    // With a selection, the pair wraps the selected text in one insertion, and the caret is not
    // moved back.
    if (logic_->HasSelection()) {
        const std::optional<std::string> selected = logic_->GetSelectedText();
        // Nothing is inserted, so the selection stays as it was.
        if (!selected) return; // too large: reported by the editor, nothing changes
        logic_->DoOnError(
            logic_->InsertString(::ApplyTagCase(start + *selected + end, lowerCaseTags())));
        return;
    }
    logic_->DoOnError(logic_->InsertString(::ApplyTagCase(start + end, lowerCaseTags())));
    std::int32_t col = 1;
    const std::int32_t line = logic_->GetCaretPosition(col);
    // Between the two parts, unless the end part ran onto the next line.
    const std::int32_t back = std::int32_t(end.size());
    if (back <= col && col - back >= 1) logic_->SetCaretPosition(line, col - back);
}

void TMDIChild::InsertMarkup(const QString& text) {
    logic_->DoOnError(logic_->InsertString(
        ::ApplyTagCase(qedqt::fromQString(text, Encoding()), lowerCaseTags())));
}

void TMDIChild::InsertVerbatim(const QString& text) {
    // No tag-case change. Used for quick-key text and for list text whose tags are already cased.
    logic_->DoOnError(logic_->InsertString(qedqt::fromQString(text, Encoding())));
}

// ---------------------------------------------------------------------------------------------
// Composite formatters and repeat

void TMDIChild::InsertElementWithOptions(const QString& caption, const QString& tagName) {
    TPBox box(caption, tagName, this);
    if (MainForm) MainForm->CenterOverMainWindow(&box);
    // Cancel inserts nothing.
    if (platform::dialogRunner().exec(box) != QDialog::Accepted) return;
    // Without an end tag the start tag goes before the selection, which stays.
    InsertTagPair(box.StartTag(),
                  box.EndCheck->isChecked() ? QStringLiteral("</") + tagName + u'>' : QString());
}

std::optional<QStringList> TMDIChild::selectedLines() {
    // nullopt when the editor cannot give the selected text.
    const std::optional<std::string> selected = logic_->GetSelectedText();
    if (!selected) return std::nullopt;
    // Lines as a string list reads them: a final line break starts no further line.
    QString text = qedqt::toQString(*selected, Encoding());
    // CRLF and lone CR both become LF, so "a\r\nb\r\n" gives ["a", "b"], and "a\n\nb" gives ["a",
    // "", "b"].
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void TMDIChild::FormatAsList(const QString& listTag) {
    // With no selection, an empty list pair is inserted with the caret between its tags.
    if (!logic_->HasSelection()) {
        InsertTagPair(u'<' + listTag + u'>', QStringLiteral("</") + listTag + u'>');
        return;
    }
    std::optional<QStringList> lines = selectedLines();
    if (!lines) return;
    const QString item = ApplyTagCase(QStringLiteral("<LI>"));
    for (QString& line : *lines)
        if (!line.isEmpty() && !line.toUpper().contains(QStringLiteral("<LI>"))) line.prepend(item);
    lines->prepend(ApplyTagCase(u'<' + listTag + u'>'));
    lines->append(ApplyTagCase(QStringLiteral("</") + listTag + u'>'));
    // The lines replace the selection, joined and ended with CRLF.
    InsertVerbatim(lines->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TMDIChild::FormatAsDefinitionList() {
    if (!logic_->HasSelection()) {
        InsertTagPair(QStringLiteral("<DL>"), QStringLiteral("</DL>"));
        return;
    }
    std::optional<QStringList> lines = selectedLines();
    if (!lines) return;
    const QString term = ApplyTagCase(QStringLiteral("<DT>"));
    const QString definition = ApplyTagCase(QStringLiteral("<DD>"));
    for (QString& line : *lines) {
        if (line.isEmpty()) continue;
        // A line starting with a space or tab becomes a definition (DD); any other non-empty line
        // becomes a term (DT).
        line.prepend(line[0] == u' ' || line[0] == u'\t' ? definition : term);
    }
    lines->prepend(ApplyTagCase(QStringLiteral("<DL>")));
    lines->append(ApplyTagCase(QStringLiteral("</DL>")));
    InsertVerbatim(lines->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TMDIChild::RepeatLastMarkup1Click() {
    // Does nothing when no control was remembered or the control is neither an action nor a
    // button. The replayed handler records itself again.
    QObject* control = MainForm ? MainForm->LastMarkupControl() : nullptr;
    if (auto* a = qobject_cast<QAction*>(control))
        a->trigger();
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->click();
}
