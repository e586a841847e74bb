// The main window's menu bar: File, Tools, Options, Window and Help, with the active document
// window's menus merged between File and Tools.

#include "app/MainForm.h"

#include "document/ChildWin.h"

#include <QMdiArea>
#include <QMenuBar>

QAction* TMainForm::addItem(QMenu* menu, const char* name, const char* caption,
                            const QKeySequence& key, const char* hint) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setStatusTip(QString::fromLatin1(hint));
    actions_[a->objectName()] = a;
    return a;
}

void TMainForm::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const int C = Qt::CTRL, S = Qt::SHIFT;

    fileMenu_ = bar->addMenu(QStringLiteral("&File"));
    fileMenu_->setObjectName(QStringLiteral("File1"));
    QMenu* f = fileMenu_;
    addItem(f, "FileNewItem", "&New...", C | Qt::Key_N, "Create a new document");
    addItem(f, "FileNewTemplateItem", "New with Document Template..", {},
            "Create a new document from a template");
    addItem(f, "FileNewFramesetItem", "New &Frameset Document...");
    addItem(f, "FileOpenItem", "&Open...", C | Qt::Key_O, "Open an existing document");
    addItem(f, "FileOpenRemoteItem", "Open &Remote...");
    addItem(f, "FileOpenURLItem", "Open &URL...");
    addItem(f, "FileImportRTFItem", "I&mport RTF Files...");
    addItem(f, "FileInsertItem", "&Insert File...", {}, "Insert a file at the caret");
    addItem(f, "FileCloseItem", "&Close", C | Qt::Key_W, "Close the active document");
    f->addSeparator();
    addItem(f, "FileSaveItem", "&Save", C | Qt::Key_S, "Save the active document");
    addItem(f, "FileSaveAsDosItem", "Save &As DOS File...", {},
            "Save the active document under a new name with CR LF line ends");
    addItem(f, "FileSaveAsUnixItem", "Save As &Unix File...", {},
            "Save the active document under a new name with LF line ends");
    addItem(f, "FileSaveNoTagsItem", "Save &without HTML Tags...", {},
            "Save a copy of the document without its tags");
    addItem(f, "FileSaveRemoteItem", "Save As R&emote...");
    f->addSeparator()->setObjectName(QStringLiteral("ProjectSeparator"));
    actions_[QStringLiteral("ProjectSeparator")] = f->actions().last();
    addItem(f, "FileNewProjectItem", "New Project");
    addItem(f, "FileOpenProjectItem", "Open Project...");
    f->addSeparator();
    addItem(f, "FileMultiSearchItem", "&Multi-File Search and Replace...", {},
            "Search and replace in several files");
    addItem(f, "FileTidyItem", "HTML Tid&y...", {}, "Clean up the document with HTML Tidy");
    addItem(f, "FileUpdateViewerItem", "Update &Viewer", Qt::Key_F8);
    addItem(f, "FileDocPropsItem", "Document Properties...", {},
            "Edit the document's title and head");
    addItem(f, "FileTestItem", "&Test HTML Document...", Qt::Key_F9,
            "Show the document in a web browser");
    f->addSeparator();
    addItem(f, "FilePrintItem", "&Print...", {}, "Print the document");
    addItem(f, "FilePrintSetupItem", "Print Set&up...", {}, "Choose a printer");
    f->addSeparator();
    addItem(f, "FileExitItem", "E&xit", {}, "Quit Quillant32");

    toolsMenu_ = bar->addMenu(QStringLiteral("&Tools"));
    toolsMenu_->setObjectName(QStringLiteral("Tools1"));
    QMenu* t = toolsMenu_;
    addItem(t, "FormDesigner1", "&Form Designer...", {}, "Design a form");
    addItem(t, "TableDesigner1", "&Table Designer...", {}, "Design a table");
    addItem(t, "FrameDesigner1", "F&rame Designer...");
    addItem(t, "ImageMapEditor1", "Image&Map Editor...");
    addItem(t, "InsertDateTime1", "&Insert Current Date && Time", {},
            "Insert the current date and time");
    addItem(t, "ColorChooser1", "&Color Chooser...", {}, "Insert a colour");
    addItem(t, "PageBuilder1", "HTML Page &Builder...", {}, "Build a home page");
    addItem(t, "ToolsOptions1", "T&ools...", {}, "Edit the tools menu");
    t->addSeparator()->setObjectName(QStringLiteral("ToolsSeparator"));

    optionsMenu_ = bar->addMenu(QStringLiteral("&Options"));
    optionsMenu_->setObjectName(QStringLiteral("Options1"));
    QMenu* o = optionsMenu_;
    addItem(o, "Preferences1", "&Preferences...", {}, "Change the preferences");
    addItem(o, "EditorFont1", "Editor &Font...", {}, "Choose the editor font");
    addItem(o, "CustomButtons1", "Custom Buttons...", {}, "Edit the custom buttons");
    addItem(o, "RightMouseMenu1", "&Right Mouse Button Menu...", {},
            "Edit the right mouse button menu");
    o->addSeparator();
    for (const char* n : {"StandardToolBar1", "FormattingToolBar1", "ExtendedToolBar1",
                          "SpecialToolBar1", "CustomToolBar1"}) {
        static const std::map<std::string, const char*> captions = {
            {"StandardToolBar1", "&Standard Tool Bar"},
            {"FormattingToolBar1", "&Formatting Tool Bar"},
            {"ExtendedToolBar1", "&Extended Characters Tool Bar"},
            {"SpecialToolBar1", "Spec&ial Characters Tool Bar"},
            {"CustomToolBar1", "C&ustom Tool Bar"}};
        addItem(o, n, captions.at(n), {}, "Show or hide the tool bar")->setCheckable(true);
    }

    windowMenu_ = bar->addMenu(QStringLiteral("&Window"));
    windowMenu_->setObjectName(QStringLiteral("Window1"));
    QMenu* w = windowMenu_;
    addItem(w, "WindowCascadeItem", "&Cascade", S | Qt::Key_F5, "Cascade the windows");
    addItem(w, "WindowTileHItem", "Tile &Horizontally", {}, "Tile the windows one above another");
    addItem(w, "WindowTileVItem", "Tile &Vertically", S | Qt::Key_F4,
            "Tile the windows side by side");
    addItem(w, "WindowMinimizeItem", "Mi&nimize", {}, "Minimize the active window");
    addItem(w, "WindowMaximizeItem", "Ma&ximize", C | Qt::Key_F10, "Maximize the active window");
    addItem(w, "WindowRestoreItem", "&Restore", C | Qt::Key_F5, "Restore the active window");
    addItem(w, "WindowArrangeItem", "&Arrange Icons", {}, "Arrange the minimized windows");
    addItem(w, "WindowMinimizeAllItem", "&Minimize All", {}, "Minimize every window");
    addItem(w, "WindowCloseAllItem", "C&lose All", {}, "Close every window");

    helpMenu_ = bar->addMenu(QStringLiteral("&Help"));
    helpMenu_->setObjectName(QStringLiteral("Help1"));
    QMenu* h = helpMenu_;
    addItem(h, "HelpContentsItem", "&Contents", Qt::Key_F1, "Show the help contents");
    addItem(h, "HelpTopicSearchItem", "T&opic Search...", C | Qt::Key_F1,
            "Look up the word at the caret in the tag reference");
    addItem(h, "HelpSearchItem", "&Search for Help on...", {}, "Search the help");
    addItem(h, "HelpHowToUseItem", "&How to Use Help", {}, "How to use the help");
    h->addSeparator();
    addItem(h, "HelpTipItem", "&Tip Of the Day...", {}, "Show a tip");
    addItem(h, "HelpAboutItem", "&About...", {}, "About Quillant32");

    for (QMenu* m : {optionsMenu_, windowMenu_, helpMenu_})
        connect(m, &QMenu::aboutToShow, this, &TMainForm::UpdateMenuItems);
}

void TMainForm::mergeMenus(TMDIChild* child) {
    if (child == mergedChild_ && child) return;
    for (QMenu* m : merged_)
        menuBar()->removeAction(m->menuAction());
    merged_.clear();
    mergedChild_ = child;
    if (!child) return;
    // Groups 1..8 sit between File (0) and Tools (9).
    for (const auto& [group, menu] : child->Menus()) {
        menuBar()->insertAction(toolsMenu_->menuAction(), menu->menuAction());
        merged_.append(menu);
    }
}
