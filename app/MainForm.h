#pragma once
// The program's main window: the MDI frame with the menu bar, the tool bars and the status
// bar. Most of its commands hand their work to the active document window.

#include "document/MainWindowLink.h"
#include "editor/Controller.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

class QLabel;
class QPrinter;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;
class TCustButton;
class TCustomButtonBar;
class QAbstractButton;
class TFloatingForm;
class TMDIChild;
class TSetupManager;

class TMainForm : public QMainWindow, public TMainWindowLink {
    Q_OBJECT
public:
    // Creation as FormCreate does it; arguments are the files to open once the window shows.
    explicit TMainForm(QStringList files = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    QMdiArea* mdiArea() const { return mdiArea_; }
    // The active document window, or null.
    TMDIChild* ActiveDocument() const;
    QList<TMDIChild*> Documents() const;

    // TMainWindowLink
    qed::TQedController* MainController() override { return controller_.get(); }
    void UpdateMenuItems() override;
    void SetStatusPanels(const QString& lineCol, const QString& modified, const QString& lineEnds,
                         const QString& encoding) override;
    void FitLineColPanel(std::int32_t lineCount) override;
    void AddRecentFile(const QString& fileName) override;
    void CenterOverMainWindow(QWidget* dialog) override;
    QObject* FindComponent(const QString& name) override;
    QObject* FindCustomButton(const QString& name) override;
    bool RunMenuEditor(TMDIChild& doc) override;
    QObject* LastMarkupControl() override { return lastMarkupControl_; }
    void SetLastMarkupControl(QObject* control) override { lastMarkupControl_ = control; }

    // File commands and the routing to the active document.
    TMDIChild* OpenDocument(const QString& fileName, bool isNew) override;
    void InsertMarkup(const QString& text);
    void InsertTagPair(const QString& before, const QString& after);

    // A menu item or button by component name (for tests and the right-button menu).
    QAction* Action(const QString& name) const;
    QToolButton* Button(const QString& name) const;
    // Whether a tool bar button is shown on its bar.
    bool ButtonShown(const QString& name) const;
    QToolBar* StandardFloat() const { return standardBar_; }
    QToolBar* FormatFloater() const { return formatBar_; }
    TFloatingForm* ExtendedPalette() const { return extendedPalette_; }
    TFloatingForm* SpecialPalette() const { return specialPalette_; }
    QLabel* Panel(const QString& name) const;
    QStringList RecentFiles() const;
    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* ToolsMenu() const { return toolsMenu_; }
    TCustomButtonBar* CustomButtonBar() const { return customBar_; }
    QWidget* CustomButtonDock() const { return customDock_; }
    QMenu* CustomButtonPopupMenu() const { return customPopup_; }
    // The action of every custom button: its texts into the active document.
    void CustomButtonClick(TCustButton* sender);
    // The browser test copies written so far; deleted at shutdown.
    const QStringList& TempFiles() const { return tempFiles_; }

public slots:
    // The progress message: "n%" in the line-end panel.
    void ShowProgress(int percent);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Building (MainMenus.cpp, MainToolBars.cpp)
    void buildMenus();
    void buildWindowList();
    void buildToolBars();
    void buildStatusBar();
    // The encoding panel's menu: reopen or convert the active document.
    void showEncodingMenu(const QPoint& at);
    // Shows the caret's line and column, the panel widening for a long column.
    void showLineCol(const QString& text);
    QAction* addItem(QMenu* menu, const char* name, const char* caption,
                     const QKeySequence& key = {}, const char* hint = "");
    QToolButton* addButton(QToolBar* bar, const char* name, const char* hint, const QIcon& icon);
    void connectCommands();
    void mergeMenus(TMDIChild* child);
    void toggleBar(QWidget* bar, QAction* item, const char* setting);

    // File commands (FileCommands.cpp)
    void FileNewItemClick();
    void FileOpenItemClick();
    void FileInsertItemClick();
    void FileCloseItemClick();
    void FileSaveItemClick();
    void FileSaveAsDosItemClick();
    void FileSaveAsUnixItemClick();
    void FileNewTemplateItemClick();
    void FileSaveNoTagsItemClick();
    void FilePrintItemClick();
    void FilePrintSetupItemClick();
    // The open dialog as Open, Insert File and the templates use it; nullopt when cancelled.
    std::optional<QString> askOpenName(const QString& title, const QString& filter);
    void RecentFileClick(QAction* entry);
    void readRecentFiles();
    void writeRecentFiles();
    int exitIndex() const;

    // Start-up and shutdown (MainForm.cpp)
    void showTipAtStartup();
    void HelpTipItemClick();
    // The character palettes (MainPalettes.cpp)
    void CreateCharacterPalettes();
    void SpeedButtonClick(QAbstractButton* sender);
    void showPalettesAtStart();
    void writePalettePositions();
    // The status panels for the active document; empty when there is none.
    void showActiveStatus();
    void FormDestroy();
    void insertDateTime();
    void colorChooser();
    // The external tools: their dialog, and their entries after ToolsSeparator.
    void Tools2Click();
    void buildToolsMenu();
    void routeToDocument(const char* itemName);
    // The home page builder; the page it writes opens in a new window (PageBuilderCommand.cpp).
    void HTMLPageBuilder1Click();
    // The custom button bar docked at the right, its popup and its buttons (MainCustomButtons.cpp).
    void createCustomButtonBar(bool visible);
    void openDropped(const QString& path, bool ctrl);

    QMdiArea* mdiArea_ = nullptr;
    std::unique_ptr<qed::TQedController> controller_;
    std::unique_ptr<TSetupManager> setup_;
    std::unique_ptr<QPrinter> printer_; // the set-up's choices carry to the next print
    QMenu* fileMenu_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QMenu* optionsMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QToolBar* standardBar_ = nullptr;
    QToolBar* formatBar_ = nullptr;
    TCustomButtonBar* customBar_ = nullptr;
    QWidget* customDock_ = nullptr;
    QMenu* customPopup_ = nullptr;
    TFloatingForm* extendedPalette_ = nullptr;
    TFloatingForm* specialPalette_ = nullptr;
    bool palettesOut_ = false; // shown as stored, after the window's first show
    std::map<QString, QAction*> actions_;
    std::map<QString, QToolButton*> buttons_;
    std::map<QString, QAction*> buttonSlots_; // the tool bar's action holding each button
    std::map<QString, QLabel*> panels_;
    QList<QMenu*> merged_;
    QPointer<TMDIChild> mergedChild_;
    // Cleared by itself when the item goes with its window.
    QPointer<QObject> lastMarkupControl_;
    QStringList pendingFiles_;
    QStringList tempFiles_;
    QString openDialogName_;
    bool shown_ = false;
    // The stored bounds are the outer ones; on X11 the window manager's frame is known only some
    // time after the first show, so the inner size is set once it is.
    bool frameFitPending_ = false;
    void fitStoredBoundsToFrame();
    bool destroyed_ = false;
};
