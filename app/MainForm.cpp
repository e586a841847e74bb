/*
 * The main window: it builds menus, tool bars, the status bar and the MDI area, restores bounds
 * and options from settings, and routes menu items and tool buttons to the active document window.
 * The constructor runs its creation steps in a fixed order. showEvent finishes start-up through
 * queued calls: it fits the bounds, shows the palettes, opens the command-line files, then the
 * tip. closeEvent and FormDestroy write the state back once. Actions, buttons and status panels
 * are found by name in maps, and UpdateMenuItems re-enables commands whenever the active document
 * changes. The global MainForm and SetupManager pointers are set here and cleared on teardown.
 */
#include "app/MainForm.h"

#include "app/BrowserTest.h"
#include "app/CustomButtonBar.h"
#include "app/CustomButtonDialogs.h"
#include "app/DateTimeText.h"
#include "app/EditorFont.h"
#include "app/FileNames.h"
#include "app/FloatingForm.h"
#include "app/Glyphs.h"
#include "app/HtmlColors.h"
#include "app/Preferences.h"
#include "app/ProgramOptions.h"
#include "app/Settings.h"
#include "app/SetupManager.h"
#include "app/StoredControllers.h"
#include "app/TipOfTheDay.h"
#include "app/ToolDlg.h"
#include "app/ToolsMenu.h"
#include "app/Version.h"
#include "app/WorkDir.h"
#include "document/ChildWin.h"
#include "document/CommandsNotBuilt.h"
#include "document/MultiFileSearch.h"
#include "document/QuickKeys.h"
#include "platform/Help.h"
#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using platform::MsgButtons;
using platform::MsgKind;

TMainForm::TMainForm(QStringList files, QWidget* parent)
    : QMainWindow(parent), pendingFiles_(std::move(files)) {
    // Made here rather than among the initialisers: adding a child sends this window an event,
    // and event() reads members that are set only once the initialisers are done.
    mdiArea_ = new QMdiArea(this);
    setObjectName(QStringLiteral("MainForm"));
    MainForm = this;
    mdiArea_->setObjectName(QStringLiteral("ClientArea"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    controller_ = quillant::MakeStoredController(quillant::kMainControllerTables);

    // Creation, in order.
    buildMenus();
    buildToolBars();
    buildStatusBar();
    // connectCommands looks every action and button up by name, so it must come after buildMenus
    // and buildToolBars.
    connectCommands();
    SetWorkDir(DefaultWorkDir());
    setup_ = std::make_unique<TSetupManager>();
    // The global is set before any code reads it; Maximize and the stored bounds below come from
    // it.
    SetupManager = setup_.get();
    if (!SetupManager->Maximize()) {
        // The stored bounds are the outer ones, frame and title bar included.
        resize(SetupManager->WindowWidth(), SetupManager->WindowHeight());
        move(SetupManager->WindowLeft(), SetupManager->WindowTop());
    }
    CreateCharacterPalettes();
    TSettingsStore store(SettingsKeyPath());
    // An empty setting keeps the default set above. A directory that no longer exists is reported
    // and the default also stays.
    const QString workDir = store.ReadString("Settings", "WorkDir", QString());
    if (!workDir.isEmpty()) {
        if (QFileInfo(workDir).isDir())
            SetWorkDir(workDir);
        else
            platform::prompts().messageBox(QStringLiteral("Error"),
                                           QStringLiteral("Working Directory does not exist: ") +
                                               workDir,
                                           MsgKind::Error, MsgButtons::Ok);
    }
    // The title is the program's own; no application name is appended to it.
    QApplication::setApplicationDisplayName(QString());
    // FormDestroy disconnects this handler, so sub-windows closed during teardown no longer touch
    // menus or the status bar.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        mergeMenus(ActiveDocument());
        UpdateMenuItems();
        showActiveStatus();
    });
    ReadProgramOptions();
    readRecentFiles();
    standardBar_->setVisible(store.ReadBool("Settings", "DisplayStandardToolBar", true));
    formatBar_->setVisible(store.ReadBool("Settings", "DisplayFormatToolBar", false));
    // Only the check is set here, because the palettes are not out yet. UpdateMenuItems leaves
    // these two checks alone until palettesOut_ is set.
    Action("SpecialToolBar1")
        ->setChecked(store.ReadBool("Settings", "DisplaySpecialToolBar", false));
    Action("ExtendedToolBar1")
        ->setChecked(store.ReadBool("Settings", "DisplayForeignToolBar", false));
    createCustomButtonBar(store.ReadBool("Settings", "DisplayCustomToolBar", false));
    // The checks are read back from the bars themselves, so the menu shows what is actually
    // visible.
    Action("CustomToolBar1")->setChecked(!customDock_->isHidden());
    Action("StandardToolBar1")->setChecked(!standardBar_->isHidden());
    Action("FormattingToolBar1")->setChecked(!formatBar_->isHidden());
    LoadQuickKeys();
    setAcceptDrops(true);
    setWindowTitle(QString::fromLatin1(app::kMainTitle));
    setWindowIcon(ProgramIcon());
    // Commands this version does not offer.
    for (const char* name :
         {"FileOpenRemoteItem", "FileOpenURLItem", "FileImportRTFItem", "FileSaveRemoteItem",
          "ProjectSeparator", "FileNewProjectItem", "FileOpenProjectItem", "ImageMapEditor1",
          "FileNewFramesetItem", "FileUpdateViewerItem", "FrameDesigner1"})
        Action(QString::fromLatin1(name))->setVisible(false);
    // The button's slot is hidden, not the button, so ButtonShown reports these as not shown.
    for (const char* name : {"SpellButton", "FrameButton", "ImageMapButton"})
        buttonSlots_.at(QString::fromLatin1(name))->setVisible(false);
    buildToolsMenu();
    // Run last, so commands that need a document start disabled.
    UpdateMenuItems();
}

TMainForm::~TMainForm() {
    // After closeEvent has run it, FormDestroy returns at once because of its destroyed_ guard.
    FormDestroy();
    if (MainForm == this) MainForm = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Showing, closing, shutting down

void TMainForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Later shows, such as a restore from minimised, redo none of the start-up.
    if (shown_) return;
    shown_ = true;
    if (SetupManager && SetupManager->Maximize()) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else if (SetupManager) {
        // The stored bounds are outer ones. Until the window manager has put a frame on the
        // window, fitStoredBoundsToFrame cannot subtract it and leaves the flag set, so event()
        // retries on each move or resize. After two seconds the timer gives up.
        frameFitPending_ = true;
        fitStoredBoundsToFrame();
        // A window without a frame of the window manager's keeps the stored size as it is.
        QTimer::singleShot(2000, this, [this] { frameFitPending_ = false; });
    }
    // The files named on the command line, in order; then the tip, once they are on screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The palettes follow their window to the screen, so that they stay above it.
            showPalettesAtStart();
            // The list is emptied as it is taken, so these files are opened only once.
            const QStringList files = std::exchange(pendingFiles_, {});
            for (const QString& f : files)
                OpenDocument(f, false);
            QMetaObject::invokeMethod(this, &TMainForm::showTipAtStartup, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void TMainForm::showTipAtStartup() {
    // No tip appears when the option is off or SetupManager is gone.
    if (SetupManager && SetupManager->ShowTipsAtStartup()) HelpTipItemClick();
}

void TMainForm::HelpTipItemClick() {
    // The tip dialog keeps the place the window system gives it.
    TTipOfTheDayDlg dlg(this);
    platform::dialogRunner().exec(dlg);
}

void TMainForm::closeEvent(QCloseEvent* e) {
    // Every document may refuse; then nothing closes and nothing is written.
    for (TMDIChild* doc : Documents())
        if (!doc->CanClose()) {
            // Closing stops at the first document that refuses, before anything has closed.
            e->ignore();
            return;
        }
    for (TMDIChild* doc : Documents())
        doc->CloseWithoutAsking();
    FormDestroy();
    e->accept();
}

void TMainForm::FormDestroy() {
    // This runs at most once, from closeEvent or the destructor, and never after the setup manager
    // is gone.
    if (destroyed_ || !setup_) return;
    destroyed_ = true;
    writeRecentFiles();
    disconnect(mdiArea_, &QMdiArea::subWindowActivated, this, nullptr);
    platform::help().quit();
    SetupManager->SetMaximize(isMaximized());
    // The outer frame is stored, matching how the constructor restores it with resize and move.
    const QRect r = frameGeometry();
    SetupManager->SetWindowTop(r.top());
    SetupManager->SetWindowLeft(r.left());
    SetupManager->SetWindowWidth(r.width());
    SetupManager->SetWindowHeight(r.height());
    writePalettePositions();
    // The global is cleared before the object goes, so code that reaches the setup manager through
    // it finds null rather than a deleted object.
    SetupManager = nullptr;
    setup_.reset();
    // These are the files the browser tests collected in tempFiles_.
    for (const QString& f : std::exchange(tempFiles_, {}))
        QFile::remove(f);
}

// ---------------------------------------------------------------------------------------------
// The active document and the status

TMDIChild* TMainForm::ActiveDocument() const {
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    return sub ? qobject_cast<TMDIChild*>(sub->widget()) : nullptr;
}

// The order is the MDI area's list order. Sub-windows whose widget is not a document window are
// skipped.
QList<TMDIChild*> TMainForm::Documents() const {
    QList<TMDIChild*> docs;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (auto* d = qobject_cast<TMDIChild*>(sub->widget())) docs << d;
    return docs;
}

QAction* TMainForm::Action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QToolButton* TMainForm::Button(const QString& name) const {
    const auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

bool TMainForm::ButtonShown(const QString& name) const {
    const auto it = buttonSlots_.find(name);
    return it != buttonSlots_.end() && it->second->isVisible();
}

QLabel* TMainForm::Panel(const QString& name) const {
    const auto it = panels_.find(name);
    return it == panels_.end() ? nullptr : it->second;
}

// Actions are searched before buttons, so a name in both maps resolves to the action.
QObject* TMainForm::FindComponent(const QString& name) {
    if (QAction* a = Action(name)) return a;
    return Button(name);
}

QObject* TMainForm::FindCustomButton(const QString& name) {
    return customBar_ ? customBar_->FindCustomButton(name) : nullptr;
}

void TMainForm::SetStatusPanels(const QString& lineCol, const QString& modified,
                                const QString& lineEnds, const QString& encoding) {
    showLineCol(lineCol);
    // Panel returns null for an unknown name, so these panel names must exist in panels_.
    Panel("ModifiedPanel")->setText(modified);
    Panel("UnixPanel")->setText(lineEnds);
    Panel("EncodingPanel")->setText(encoding);
}

void TMainForm::showEncodingMenu(const QPoint& at) {
    TMDIChild* doc = ActiveDocument();
    if (!doc) return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("EncodingMenu"));
    const qed::TQedEncoding now = doc->Encoding();
    // The document can close before an item is chosen; the pointer then reads null and the item
    // does nothing.
    const QPointer<TMDIChild> target(doc);
    for (const qed::TQedEncoding e : {qed::TQedEncoding::Utf8, qed::TQedEncoding::Windows1252}) {
        const QString name = QString::fromLatin1(qed::EncodingSettingName(e));
        QAction* a = menu.addAction(QStringLiteral("Reopen as ") + name, [target, e] {
            if (target) target->ReopenAs(e);
        });
        // The same encoding reads the file again; an untitled text has nothing to read.
        a->setEnabled(e != now || !doc->Editor().FileName().empty());
    }
    menu.addSeparator();
    for (const qed::TQedEncoding e : {qed::TQedEncoding::Utf8, qed::TQedEncoding::Windows1252}) {
        const QString name = QString::fromLatin1(qed::EncodingSettingName(e));
        menu.addAction(QStringLiteral("Convert to ") + name,
                       [target, e] {
                           if (target) target->ConvertTo(e);
                       })
            ->setEnabled(e != now);
    }
    menu.exec(at);
}

void TMainForm::showActiveStatus() {
    // currentSubWindow, unlike activeSubWindow, still returns the document while another program
    // is active, so the panels keep showing it.
    QMdiSubWindow* sub = mdiArea_->currentSubWindow();
    if (auto* doc = sub ? qobject_cast<TMDIChild*>(sub->widget()) : nullptr)
        doc->showStatusNow();
    else
        SetStatusPanels(QString(), QString(), QString(), QString());
}

void TMainForm::ShowProgress(int percent) {
    QLabel* p = Panel("UnixPanel");
    p->setText(QString::number(percent) + u'%');
    // repaint draws at once, so the percentage shows during a long task that does not return to
    // the event loop.
    p->repaint();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Panel("EncodingPanel") && e->type() == QEvent::MouseButtonRelease) {
        showEncodingMenu(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        // The release is consumed, so nothing else acts on the click that opened the menu.
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void TMainForm::fitStoredBoundsToFrame() {
    const QSize frame = frameGeometry().size() - size();
    // frame is the outer size minus the inner size. It is null until the window manager has framed
    // the window, and the flag then stays set for a later try. With stored 800 x 600 and a frame
    // of 10 x 30, the window is resized to 790 x 570.
    if (!frameFitPending_ || !SetupManager || frame.isNull()) return;
    frameFitPending_ = false;
    resize(SetupManager->WindowWidth() - frame.width(),
           SetupManager->WindowHeight() - frame.height());
}

bool TMainForm::event(QEvent* e) {
    if (frameFitPending_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        QTimer::singleShot(0, this, [this] { fitStoredBoundsToFrame(); });
    if (e->type() == QEvent::StatusTip) {
        // A hint shows a doubled ampersand once, as the system's labels do.
        QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        // "Save && Close" shows as "Save & Close". Returning true keeps QMainWindow from handling
        // the tip itself.
        Panel("StatusLine")->setText(tip.replace(QStringLiteral("&&"), QStringLiteral("&")));
        return true;
    }
    return QMainWindow::event(e);
}

void TMainForm::UpdateMenuItems() {
    if (destroyed_) return;
    TMDIChild* doc = ActiveDocument();
    const bool hasDocument = doc != nullptr;
    const int children = int(mdiArea_->subWindowList().size());
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    const QString title = QString::fromLatin1(app::kMainTitle);
    // The caption is added only while a document is active and not maximised, as "<title> -
    // [page.htm]".
    if (!doc || (active && active->isMaximized()))
        setWindowTitle(title);
    else
        setWindowTitle(title + QStringLiteral(" - [") + doc->Caption() + u']');

    const bool canSave = hasDocument && doc->Editor().Modified();
    Action("FileSaveItem")->setEnabled(canSave);
    Button("SaveBtn")->setEnabled(canSave);
    Action("FileCloseItem")->setEnabled(children >= 1);
    for (const char* n :
         {"FileSaveAsDosItem", "FileSaveAsUnixItem", "FileSaveNoTagsItem", "FileInsertItem",
          "FileTestItem", "FilePrintItem", "DocumentProperties1", "FormDesigner1", "FrameDesigner1",
          "TableDesigner1", "ImageMapEditor1", "InsertDateTime1", "ColorChooser1",
          "RightMouseMenu1", "WindowCloseAllItem"})
        Action(QString::fromLatin1(n))->setEnabled(hasDocument);
    for (const char* n :
         {"WindowCascadeItem", "WindowTileVItem", "WindowTileHItem", "WindowMinimizeItem",
          "WindowMaximizeItem", "WindowRestoreItem", "WindowArrangeItem", "WindowMinimizeAllItem"})
        Action(QString::fromLatin1(n))->setEnabled(children >= 1);
    // Buttons on a hidden bar keep their old state. Toggling a bar on calls this again, so they
    // are brought up to date when shown.
    if (!standardBar_->isHidden())
        for (const char* n :
             {"CutButton", "CopyButton", "PasteButton", "UndoButton", "DocPropButton",
              "ParagraphButton", "ImageButton", "MultiColButton", "DLButton", "HRButton",
              "SpellButton", "TableButton", "FormButton", "ImageMapButton", "SpeedButton11",
              "SpeedButton13", "SpeedButton14", "NSTestButton", "IETestButton"})
            Button(QString::fromLatin1(n))->setEnabled(hasDocument);
    if (!formatBar_->isHidden())
        for (const char* n :
             {"CenterButton", "LeftJustifyButton", "RightJustifyButton", "BoldButton",
              "ItalicButton", "FontButton", "LineBreakButton", "HeadingButton"})
            Button(QString::fromLatin1(n))->setEnabled(hasDocument);
    Action("StandardToolBar1")->setChecked(!standardBar_->isHidden());
    Action("FormattingToolBar1")->setChecked(!formatBar_->isHidden());
    // Until the window first shows, the palettes wait for it: the stored choice stands.
    if (palettesOut_) {
        Action("ExtendedToolBar1")->setChecked(extendedPalette_->isVisible());
        Action("SpecialToolBar1")->setChecked(specialPalette_->isVisible());
    }
    // This runs last, so it overrides any enabling above for commands that are not built.
    DisableCommandsNotBuilt([this](const QString& name) { return FindComponent(name); });
}

void TMainForm::CenterOverMainWindow(QWidget* dialog) {
    // Worked example: a frame at (100, 50) of 801 x 600 and a dialog of 300 x 201 give x = 100 +
    // 400 - 150 = 350 and y = 50 + 300 - 100 = 250.
    const QRect m = frameGeometry();
    // Integer halves truncating toward zero, as the placement rule says.
    dialog->move(m.left() + m.width() / 2 - dialog->width() / 2,
                 m.top() + m.height() / 2 - dialog->height() / 2);
}

// ---------------------------------------------------------------------------------------------
// Routing

void TMainForm::InsertMarkup(const QString& text) {
    if (TMDIChild* doc = ActiveDocument()) doc->InsertMarkup(text);
}

void TMainForm::InsertTagPair(const QString& before, const QString& after) {
    if (TMDIChild* doc = ActiveDocument()) doc->InsertTagPair(before, after);
}

void TMainForm::routeToDocument(const char* itemName) {
    // With no active document, or no item of that name in it, nothing happens.
    if (TMDIChild* doc = ActiveDocument())
        if (QAction* a = doc->Action(QString::fromLatin1(itemName))) a->trigger();
}

void TMainForm::toggleBar(QWidget* bar, QAction* item, const char* setting) {
    // A check mark of its own has flipped already when the handler runs: it is the new state.
    const bool visible = bar ? bar->isHidden() : item->isChecked();
    if (bar) bar->setVisible(visible);
    item->setChecked(visible);
    TSettingsStore(SettingsKeyPath()).WriteBool("Settings", QString::fromLatin1(setting), visible);
}

void TMainForm::insertDateTime() {
    InsertMarkup(DateTimeText(QLocale::system(), QDateTime::currentDateTime()));
}

void TMainForm::colorChooser() {
    TMDIChild* doc = ActiveDocument();
    if (!doc) return;
    // ChooseColor leaves this unchanged on Cancel, and nothing is inserted then. On OK the
    // inserted text is the HTML form.
    qed::TQedColor color = qed::clBlack;
    QString text;
    if (ChooseColor(color, text)) doc->InsertMarkup(text);
}

void TMainForm::Tools2Click() {
    {
        // The braces end the dialog before the menu is rebuilt, so the menu shows the tools as the
        // dialog left them.
        TToolsDlg dlg(this);
        CenterOverMainWindow(&dlg);
        platform::dialogRunner().exec(dlg);
    }
    buildToolsMenu();
}

void TMainForm::buildToolsMenu() {
    // The active document is looked up when a tool runs, not when the menu is built.
    BuildToolsMenu(toolsMenu_, Action("ToolsSeparator"),
                   [this](int n) { RunTool(n, ActiveDocument()); });
}

void TMainForm::connectCommands() {
    // connect fails for a null sender, so every name given to on and click must exist.
    auto on = [this](const char* name, auto handler) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    auto click = [this](const char* name, auto handler) {
        connect(Button(QString::fromLatin1(name)), &QToolButton::clicked, this, handler);
    };
    on("FileNewItem", [this] { FileNewItemClick(); });
    on("FileOpenItem", [this] { FileOpenItemClick(); });
    on("FileInsertItem", [this] { FileInsertItemClick(); });
    on("FileCloseItem", [this] { FileCloseItemClick(); });
    on("FileSaveItem", [this] { FileSaveItemClick(); });
    // Update Viewer saves, like Save; it is hidden in the constructor.
    on("FileUpdateViewerItem", [this] { FileSaveItemClick(); });
    on("FileSaveAsDosItem", [this] { FileSaveAsDosItemClick(); });
    on("FileSaveAsUnixItem", [this] { FileSaveAsUnixItemClick(); });
    on("FileTidyItem", [this] { routeToDocument("Tidy1"); });
    on("FileExitItem", [this] { close(); });
    on("FileTestItem", [this] {
        // Each route passes tempFiles_, where the test's temporary files gather for removal in
        // FormDestroy.
        NSTestButtonClick(TestRoute::Program, ActiveDocument(), Documents(), tempFiles_);
    });
    click("NSTestButton", [this] {
        NSTestButtonClick(TestRoute::Netscape, ActiveDocument(), Documents(), tempFiles_);
    });
    click("IETestButton", [this] {
        NSTestButtonClick(TestRoute::IExplore, ActiveDocument(), Documents(), tempFiles_);
    });
    on("Tools2", [this] { Tools2Click(); });
    on("HTMLPageBuilder1", [this] { HTMLPageBuilder1Click(); });
    on("MFFR1", [this] {
        TMDIChild* doc = ActiveDocument();
        MFFR1Click(this, doc ? doc->Caption() : QString());
    });
    on("FileNewTemplateItem", [this] { FileNewTemplateItemClick(); });
    on("FileSaveNoTagsItem", [this] { FileSaveNoTagsItemClick(); });
    on("FilePrintItem", [this] { FilePrintItemClick(); });
    on("FilePrintSetupItem", [this] { FilePrintSetupItemClick(); });
    click("NewBtn", [this] { FileNewItemClick(); });
    click("OpenBtn", [this] { FileOpenItemClick(); });
    click("SaveBtn", [this] { FileSaveItemClick(); });
    // Buttons that click the document window's own menu item of the same meaning.
    const std::pair<const char*, const char*> routed[] = {
        {"CutButton", "Cut1"},
        {"CopyButton", "Copy1"},
        {"PasteButton", "Paste1"},
        {"UndoButton", "Undo1"},
        {"SpeedButton11", "Link2"},
        {"ImageButton", "Image1"},
        {"BoldButton", "Bold1"},
        {"ItalicButton", "Italic1"},
        {"ParagraphButton", "Paragraph1"},
        {"HRButton", "HardRule1"},
        {"LineBreakButton", "LineBreak1"},
        {"FontButton", "FontSize1"},
        {"LeftJustifyButton", "LeftJustify1"},
        {"CenterButton", "Center1"},
        {"RightJustifyButton", "RightJustify1"},
        {"SpeedButton13", "UnorderedList1"},
        {"SpeedButton14", "OrdererdList1"},
        {"DLButton", "DefinitionList1"},
        {"MultiColButton", "MultipleColumns1"},
    };
    for (auto [button, item] : routed)
        click(button, [this, item = item] { routeToDocument(item); });
    // The heading button offers the six heading commands of the active document.
    auto* headings = new QMenu(this);
    headings->setObjectName(QStringLiteral("HeadingsPopup"));
    static const char* const levels[] = {"Style11", "Style21", "Style31",
                                         "Style41", "Style51", "Style61"};
    for (int k = 1; k <= 6; ++k) {
        const char* item = levels[k - 1];
        connect(headings->addAction(QStringLiteral("Heading %1").arg(k)), &QAction::triggered, this,
                [this, item] { routeToDocument(item); });
    }
    click("HeadingButton", [headings] { headings->popup(QCursor::pos()); });

    // The designers belong to the active document window.
    auto designer = [this](void (TMDIChild::*open)()) {
        return [this, open] {
            if (TMDIChild* doc = ActiveDocument()) (doc->*open)();
        };
    };
    on("TableDesigner1", designer(&TMDIChild::TableWiz1Click));
    click("TableButton", designer(&TMDIChild::TableWiz1Click));
    on("FormDesigner1", designer(&TMDIChild::FormWiz1Click));
    click("FormButton", designer(&TMDIChild::FormWiz1Click));
    // So does the document properties dialog.
    on("DocumentProperties1", designer(&TMDIChild::WriteDocumentHead));
    click("DocPropButton", designer(&TMDIChild::WriteDocumentHead));
    // Preferences: on OK every document window takes the new colours, the last one first.
    auto preferences = [this] {
        if (!ShowPreferences(this)) return;
        const QList<TMDIChild*> docs = Documents();
        for (auto it = docs.rbegin(); it != docs.rend(); ++it)
            (*it)->ApplyPreferences();
    };
    on("Preferences1", preferences);
    click("PrefButton", preferences);
    on("EditorFont1", [this] { EditorFont1Click(ActiveDocument()); });
    on("InsertDateTime1", [this] { insertDateTime(); });
    on("ColorChooser1", [this] { colorChooser(); });
    on("StandardToolBar1", [this] {
        toggleBar(standardBar_, Action("StandardToolBar1"), "DisplayStandardToolBar");
        // UpdateMenuItems then sets the enabled state of the buttons on a bar that has just been
        // shown.
        UpdateMenuItems();
    });
    on("FormattingToolBar1", [this] {
        toggleBar(formatBar_, Action("FormattingToolBar1"), "DisplayFormatToolBar");
        UpdateMenuItems();
    });
    on("ExtendedToolBar1", [this] {
        toggleBar(extendedPalette_, Action("ExtendedToolBar1"), "DisplayForeignToolBar");
    });
    on("SpecialToolBar1",
       [this] { toggleBar(specialPalette_, Action("SpecialToolBar1"), "DisplaySpecialToolBar"); });
    on("CustomToolBar1",
       [this] { toggleBar(customDock_, Action("CustomToolBar1"), "DisplayCustomToolBar"); });
    on("CustomButtons1", [this] { EditCustomButtons(*customBar_, this); });
    on("RightMouseMenu1", [this] {
        if (TMDIChild* doc = ActiveDocument()) doc->EditRightButtonMenu();
    });

    // Window
    on("WindowCascadeItem", [this] { mdiArea_->cascadeSubWindows(); });
    auto tile = [this](bool sideBySide) {
        QList<QMdiSubWindow*> shown;
        for (QMdiSubWindow* s : mdiArea_->subWindowList())
            if (!s->isMinimized()) shown << s;
        // Minimised windows take no share; with none left, nothing moves.
        if (shown.isEmpty()) return;
        const QRect area = mdiArea_->viewport()->rect();
        const int n = int(shown.size());
        for (int i = 0; i < n; ++i) {
            // showNormal comes first, so maximised windows take the new geometry.
            shown[i]->showNormal();
            if (sideBySide)
                shown[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
            else
                shown[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
        }
    };
    on("WindowTileHItem", [tile] { tile(false); });
    on("WindowTileVItem", [tile] { tile(true); });
    on("WindowMinimizeItem", [this] {
        if (QMdiSubWindow* s = mdiArea_->activeSubWindow()) s->showMinimized();
    });
    on("WindowMaximizeItem", [this] {
        if (QMdiSubWindow* s = mdiArea_->activeSubWindow()) s->showMaximized();
    });
    on("WindowRestoreItem", [this] {
        if (QMdiSubWindow* s = mdiArea_->activeSubWindow()) s->showNormal();
    });
    on("WindowArrangeItem", [this] {
        // The minimised windows in a row along the bottom.
        int x = 0;
        for (QMdiSubWindow* s : mdiArea_->subWindowList())
            if (s->isMinimized()) {
                // Each minimised window sits on the viewport's bottom edge, to the right of the
                // previous one.
                s->move(x, mdiArea_->viewport()->height() - s->height());
                x += s->width();
            }
    });
    on("WindowMinimizeAllItem", [this] {
        const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList();
        // Works from the last window in the list back to the first.
        for (auto it = subs.rbegin(); it != subs.rend(); ++it)
            (*it)->showMinimized();
    });
    on("WindowCloseAllItem", [this] {
        const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList();
        for (auto it = subs.rbegin(); it != subs.rend(); ++it)
            (*it)->close();
    });

    // Help
    on("HelpContentsItem", [] { platform::help().showContents(QStringLiteral("quillant32")); });
    on("HelpTopicSearchItem", [this] {
        if (TMDIChild* doc = ActiveDocument()) doc->HelpTopicSearch();
    });
    on("HelpSearchItem", [] { platform::help().searchKey(QStringLiteral("quillant32"), {}); });
    on("HelpHowToUseItem", [] { platform::help().helpOnHelp(); });
    on("HelpTipItem", [this] { HelpTipItemClick(); });
    on("HelpAboutItem", [this] {
        QDialog about(this);
        about.setWindowTitle(QStringLiteral("About Quillant32"));
        auto* layout = new QVBoxLayout(&about);
        auto* name = new QLabel(QString::fromLatin1(app::kMainTitle));
        QFont big = name->font();
        big.setPointSize(big.pointSize() + 4);
        big.setBold(true);
        name->setFont(big);
        layout->addWidget(name);
        layout->addWidget(new QLabel(QStringLiteral("A text editor for writing HTML by hand.")));
        auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok);
        connect(ok, &QDialogButtonBox::accepted, &about, &QDialog::accept);
        layout->addWidget(ok);
        // The size is fixed before centring, because CenterOverMainWindow uses the dialog's width
        // and height.
        about.adjustSize();
        CenterOverMainWindow(&about);
        about.exec();
    });
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

void TMainForm::dragEnterEvent(QDragEnterEvent* e) {
    // Only drags that carry URLs are accepted; any other drag is refused.
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* e) {
    // One Ctrl state, read once, applies to every file in the drop.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // The path's bytes as the URL carries them, so that a name that is not UTF-8 survives.
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            openDropped(FileNameFromBytes(
                            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())
                                .toStdString()),
                        ctrl);
    e->acceptProposedAction();
}

void TMainForm::openDropped(const QString& path, bool ctrl) {
    // The suffix is lower-cased, so "PIC.GIF" counts as a picture. With no active document, a
    // dropped picture is ignored.
    const QString ext = QFileInfo(path).suffix().toLower();
    // Pictures belong to the image dialog, Ctrl or not (a picture is no text document).
    if (ext == u"gif" || ext == u"jpg" || ext == u"jpeg" || ext == u"png") {
        if (TMDIChild* doc = ActiveDocument()) doc->InsertDroppedPicture(path);
        return;
    }
    if (ctrl) {
        // The name keeps its case: on this system "Page.htm" and "page.htm" are two files.
        InsertTagPair(QStringLiteral("<A HREF=\"") + QFileInfo(path).fileName() +
                          QStringLiteral("\">"),
                      QStringLiteral("</A>"));
        return;
    }
    // Neither a picture nor a Ctrl drop, so the file opens as a document.
    OpenDocument(path, false);
}
