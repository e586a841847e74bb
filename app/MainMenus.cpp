// The main window's menu bar: File, Tools, Options, Window and Help, with the active document
// window's menus merged between File and Tools, and the Window menu's list of the documents.

#include "app/MainForm.h"

#include "document/ChildMenus.h"
#include "document/ChildWin.h"
#include "document/HiddenItemKeys.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace {

// One menu entry: component name, caption, shortcut and the hint on the status line; a
// caption "-" is a separator.
struct TMainItem {
    // Component name, registered in actions_ for lookup by name. An empty name marks an anonymous
    // separator, which is not registered.
    const char* name;
    const char* caption;
    // A default-constructed sequence leaves the entry without a shortcut. Rows giving only a name
    // and caption get this and an empty hint.
    QKeySequence key = {};
    const char* hint = "";
};

using namespace menu_keys;

// clang-format off
const TMainItem fileItems[] = {
    // item                   caption                              shortcut           hint
    {"FileNewItem",           "&New...",                           Ctrl(Qt::Key_N),   "Create a new document"},
    {"FileNewTemplateItem",   "New with Document Template..",      {},                "Create a new document from a template"},
    {"FileNewFramesetItem",   "New &Frameset Document..."},
    {"FileOpenItem",          "&Open...",                          Ctrl(Qt::Key_O),   "Open an existing document"},
    {"FileOpenRemoteItem",    "Open &Remote..."},
    {"FileOpenURLItem",       "Open &URL..."},
    {"FileImportRTFItem",     "I&mport RTF Files..."},
    {"FileInsertItem",        "&Insert File...",                   {},                "Insert a file at the caret"},
    {"FileCloseItem",         "&Close",                            Ctrl(Qt::Key_W),   "Close the active document"},
    {"",                      "-"},
    {"FileSaveItem",          "&Save",                             Ctrl(Qt::Key_S),   "Save the active document"},
    {"FileSaveAsDosItem",     "Save &As DOS File...",              {},                "Save the active document under a new name with CR LF line ends"},
    {"FileSaveAsUnixItem",    "Save As &Unix File...",             {},                "Save the active document under a new name with LF line ends"},
    {"FileSaveNoTagsItem",    "Save &without HTML Tags...",        {},                "Save a copy of the document without its tags"},
    {"FileSaveRemoteItem",    "Save As R&emote..."},
    {"ProjectSeparator",      "-"},
    {"FileNewProjectItem",    "New Project"},
    {"FileOpenProjectItem",   "Open Project..."},
    {"",                      "-"},
    {"MFFR1",                 "&Multi-File Search and Replace...", {},                "Perform search and replace operations on multiple files"},
    {"FileTidyItem",          "HTML Tid&y...",                     {},                "Syntax check and format the HTML tags in the current file"},
    {"FileUpdateViewerItem",  "Update &Viewer",                    Key(Qt::Key_F8)},
    {"DocumentProperties1",   "Document Properties...",            {},                "Specify properties such as background, text, and link colors"},
    {"FileTestItem",          "&Test HTML Document...",            Key(Qt::Key_F9),   "Show the document in a web browser"},
    {"",                      "-"},
    {"FilePrintItem",         "&Print...",                         {},                "Print the document"},
    {"FilePrintSetupItem",    "Print Set&up...",                   {},                "Choose a printer"},
    {"",                      "-"},
    {"FileExitItem",          "E&xit",                             {},                "Quit Quillant32"},
};

// ToolsSeparator is last and named, so buildMenus registers it in actions_ and it can be looked up
// as the point that follows the fixed Tools entries.
const TMainItem toolsItems[] = {
    {"FormDesigner1",         "&Form Designer...",                 {},                "Design a form"},
    {"TableDesigner1",        "&Table Designer...",                {},                "Design a table"},
    {"FrameDesigner1",        "F&rame Designer..."},
    {"ImageMapEditor1",       "Image&Map Editor..."},
    {"InsertDateTime1",       "&Insert Current Date && Time",      {},                "Insert the current date and time"},
    {"ColorChooser1",         "&Color Chooser...",                 {},                "Insert a colour"},
    {"HTMLPageBuilder1",      "HTML Page &Builder...",             {},                "Quickly and easily build your own home page by following step-by-step instructions"},
    {"Tools2",                "T&ools...",                         {},                "Edit the tools menu"},
    {"ToolsSeparator",        "-"},
};

// The five tool bar entries are made checkable in buildMenus by these exact names, so a rename
// here must be made there too.
const TMainItem optionsItems[] = {
    {"Preferences1",          "&Preferences...",                   {},                "Change the preferences"},
    {"EditorFont1",           "Editor &Font...",                   {},                "Choose the editor font"},
    {"CustomButtons1",        "Custom Buttons...",                 {},                "Edit the custom buttons"},
    {"RightMouseMenu1",       "&Right Mouse Button Menu...",       {},                "Edit the right mouse button menu"},
    {"",                      "-"},
    {"StandardToolBar1",      "&Standard Tool Bar",                {},                "Show or hide the tool bar"},
    {"FormattingToolBar1",    "&Formatting Tool Bar",              {},                "Show or hide the tool bar"},
    {"ExtendedToolBar1",      "&Extended Characters Tool Bar",     {},                "Show or hide the tool bar"},
    {"SpecialToolBar1",       "Spec&ial Characters Tool Bar",      {},                "Show or hide the tool bar"},
    {"CustomToolBar1",        "C&ustom Tool Bar",                  {},                "Show or hide the tool bar"},
};

// Only the Window menu's fixed entries; buildWindowList appends the list of document windows after
// them each time the menu opens.
const TMainItem windowItems[] = {
    {"WindowCascadeItem",     "&Cascade",                          Shift(Qt::Key_F5), "Cascade the windows"},
    {"WindowTileHItem",       "Tile &Horizontally",                {},                "Tile the windows one above another"},
    {"WindowTileVItem",       "Tile &Vertically",                  Shift(Qt::Key_F4), "Tile the windows side by side"},
    {"WindowMinimizeItem",    "Mi&nimize",                         {},                "Minimize the active window"},
    {"WindowMaximizeItem",    "Ma&ximize",                         Ctrl(Qt::Key_F10), "Maximize the active window"},
    {"WindowRestoreItem",     "&Restore",                          Ctrl(Qt::Key_F5),  "Restore the active window"},
    {"WindowArrangeItem",     "&Arrange Icons",                    {},                "Arrange the minimized windows"},
    {"WindowMinimizeAllItem", "&Minimize All",                     {},                "Minimize every window"},
    {"WindowCloseAllItem",    "C&lose All",                        {},                "Close every window"},
};

// Same layout as the other tables: a separator row with an empty name keeps it out of actions_.
const TMainItem helpItems[] = {
    {"HelpContentsItem",      "&Contents",                         Key(Qt::Key_F1),   "Show the help contents"},
    {"HelpTopicSearchItem",   "T&opic Search...",                  Ctrl(Qt::Key_F1),  "Look up the word at the caret in the tag reference"},
    {"HelpSearchItem",        "&Search for Help on...",            {},                "Search the help"},
    {"HelpHowToUseItem",      "&How to Use Help",                  {},                "How to use the help"},
    {"",                      "-"},
    {"HelpTipItem",           "&Tip Of the Day...",                {},                "Show a tip"},
    {"HelpAboutItem",         "&About...",                         {},                "About Quillant32"},
};
// clang-format on

} // namespace

// Adds an entry to the menu and registers it in actions_ under its object name. Captions, names
// and hints are read as Latin-1, so they must be plain Latin-1 text.
QAction* TMainForm::addItem(QMenu* menu, const char* name, const char* caption,
                            const QKeySequence& key, const char* hint) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setStatusTip(QString::fromLatin1(hint));
    // A second entry with the same name replaces the first in the map, while the menu keeps both;
    // only the later one is then reachable by name.
    actions_[a->objectName()] = a;
    return a;
}

void TMainForm::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The generic parameter takes each table by reference as an array, so the range-for sees its
    // full length without a separate count.
    auto menu = [&](const char* name, const char* caption, auto& items) {
        QMenu* m = bar->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        for (const TMainItem& item : items) {
            // Only a caption that is exactly "-" makes a separator; a caption merely containing a
            // dash is still an item.
            if (QLatin1String(item.caption) != QLatin1String("-")) {
                addItem(m, item.name, item.caption, item.key, item.hint);
                continue;
            }
            QAction* separator = m->addSeparator();
            separator->setObjectName(QString::fromLatin1(item.name));
            // Anonymous separators all share the empty name, so registering them would make every
            // one overwrite the same key. Only named ones such as ProjectSeparator are stored.
            if (*item.name) actions_[separator->objectName()] = separator;
        }
        return m;
    };
    // The call order sets the menu bar order. Tools must exist before any merge, since mergeMenus
    // inserts the document's menus in front of it.
    fileMenu_ = menu("File1", "&File", fileItems);
    toolsMenu_ = menu("Tools1", "&Tools", toolsItems);
    optionsMenu_ = menu("Options1", "&Options", optionsItems);
    windowMenu_ = menu("Window1", "&Window", windowItems);
    helpMenu_ = menu("Help1", "&Help", helpItems);

    KeepKeyWhileHidden(this, Action("FileUpdateViewerItem"));
    // These names must match rows in optionsItems. A checkable entry can show whether its bar is
    // currently visible.
    for (const char* n : {"StandardToolBar1", "FormattingToolBar1", "ExtendedToolBar1",
                          "SpecialToolBar1", "CustomToolBar1"})
        Action(QString::fromLatin1(n))->setCheckable(true);
    // The states of these menus are refreshed each time one opens, rather than kept current all
    // the time.
    for (QMenu* m : {optionsMenu_, windowMenu_, helpMenu_})
        connect(m, &QMenu::aboutToShow, this, &TMainForm::UpdateMenuItems);
    // Connected after UpdateMenuItems, so Qt runs it second when the Window menu opens, and the
    // document list is rebuilt last.
    connect(windowMenu_, &QMenu::aboutToShow, this, &TMainForm::buildWindowList);
}

// Runs on every opening of the Window menu, so the list always matches the current set of sub
// windows.
void TMainForm::buildWindowList() {
    // The list after the Window menu's own entries: every document window, the active one
    // checked; the first nine with their number as accelerator.
    for (QAction* a : windowMenu_->actions())
        if (a->objectName() == u"WindowListItem" || a->objectName() == u"WindowListSeparator") {
            // The loop walks the list that actions() returned, so removing entries does not
            // disturb it. The deletion itself is deferred to the event loop.
            windowMenu_->removeAction(a);
            a->deleteLater();
        }
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList();
    // With no windows the old entries are already gone and no separator is added, so the menu ends
    // with its fixed entries.
    if (subs.isEmpty()) return;
    windowMenu_->addSeparator()->setObjectName(QStringLiteral("WindowListSeparator"));
    for (int i = 0; i < subs.size(); ++i) {
        // The guarded pointer becomes null if the window closes while its entry still exists. The
        // entry's handler then does nothing.
        QPointer<QMdiSubWindow> sub = subs[i];
        // The title of the document widget is used when there is one, otherwise the sub window's
        // own title.
        QString caption = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        // Doubling each & shows it literally: a title "A&B" becomes "A&&B" instead of making B an
        // accelerator.
        caption.replace(u'&', QStringLiteral("&&"));
        // Example: i = 0 gives "&1 " in front of the title, with 1 as the accelerator; from the
        // tenth window (i = 9) on, no number is added.
        if (i < 9) caption = QStringLiteral("&%1 ").arg(i + 1) + caption;
        QAction* entry = windowMenu_->addAction(caption);
        entry->setObjectName(QStringLiteral("WindowListItem"));
        entry->setCheckable(true);
        // Only the entry for the active sub window is checked; with no active one, none is.
        entry->setChecked(sub == mdiArea_->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, sub] {
            if (!sub) return;
            // A minimized window is restored first, so activating it actually brings it into view.
            if (sub->isMinimized()) sub->showNormal();
            mdiArea_->setActiveSubWindow(sub);
        });
    }
}

// Swaps the document menus on the bar for those of child. A null child removes them and leaves
// only the main menus.
void TMainForm::mergeMenus(TMDIChild* child) {
    // Returns early when the same window is activated again. A null child always falls through, so
    // clearing repeats harmlessly.
    if (child == mergedChild_ && child) return;
    for (QMenu* m : merged_)
        menuBar()->removeAction(m->menuAction());
    merged_.clear();
    mergedChild_ = child;
    // Records the child before returning, so a later call with the same child is recognised even
    // after a clear.
    if (!child) return;
    // Groups 1..8 sit between File (0) and Tools (9).
    for (const auto& [group, menu] : child->Menus()) {
        // Each menu goes directly in front of Tools, so the menus appear in the order Menus()
        // yields them, after the ones already inserted.
        menuBar()->insertAction(toolsMenu_->menuAction(), menu->menuAction());
        // Remembered so the next call can take exactly these off the bar again.
        merged_.append(menu);
    }
}
