#pragma once
// What a document window needs of the main window. The main window implements it and sets
// MainForm while it lives.

#include <QString>
#include <cstdint>

class QObject;
class TMDIChild;
class QWidget;
namespace qed {
class TQedController;
}

class TMainWindowLink {
public:
    virtual ~TMainWindowLink() = default;
    // The controller all editors share.
    virtual qed::TQedController* MainController() = 0;
    virtual void UpdateMenuItems() = 0;
    // The status panels: caret "line:col", "Modified" or empty, "DOS File"/"Unix File"/empty,
    // the document's encoding or empty.
    virtual void SetStatusPanels(const QString& lineCol, const QString& modified,
                                 const QString& lineEnds, const QString& encoding) = 0;
    // Sizes the line:column panel for the active document's largest line number.
    virtual void FitLineColPanel(std::int32_t lineCount) { (void)lineCount; }
    virtual void AddRecentFile(const QString& fileName) = 0;
    // Opens a document window (a new, untitled one with isNew); null when none opened.
    virtual TMDIChild* OpenDocument(const QString& fileName, bool isNew) = 0;
    virtual void CenterOverMainWindow(QWidget* dialog) = 0;
    // A menu item (QAction) or tool bar button (QAbstractButton) of the main window, or of its
    // custom button bar, by component name; null when there is none.
    virtual QObject* FindComponent(const QString& name) = 0;
    virtual QObject* FindCustomButton(const QString& name) = 0;
    // The right-button menu editor over doc; true when it rewrote the stored menu.
    virtual bool RunMenuEditor(TMDIChild& doc) = 0;
    // The menu item or button that issued the last repeatable markup command; null when there
    // is none or it has gone with its window.
    virtual QObject* LastMarkupControl() = 0;
    virtual void SetLastMarkupControl(QObject* control) = 0;
};

extern TMainWindowLink* MainForm;
