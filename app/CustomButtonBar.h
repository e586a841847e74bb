#pragma once
// The user's own buttons on a bar at the right edge of the main window. Each wraps the
// selection in an opening and a closing text; they are kept in CUSTOM.HTB in the working
// directory.

#include "app/CustomButtonFile.h"

#include <QToolButton>
#include <QWidget>
#include <functional>

class QMenu;

class TCustButton : public QToolButton {
    Q_OBJECT
public:
    // The texts as the file holds them (CR LF line breaks), in the bytes they were written in.
    TCustButton(const TCustomButtonRecord& record, QWidget* bar);

    const TCustomButtonRecord& Record() const { return record_; }
    int BeforeLen() const { return int(record_.BeforeText.size()); }
    int AfterLen() const { return int(record_.AfterText.size()); }
    // The texts as characters, for inserting into a document.
    QString BeforeText() const;
    QString AfterText() const;
    // The editor dialog over this button; true when OK changed anything.
    bool EditButton();

private:
    void setRecord(const TCustomButtonRecord& record);
    TCustomButtonRecord record_;
};

class TCustomButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit TCustomButtonBar(QWidget* parent = nullptr);

    // Numbers the buttons made in this run; never goes down.
    int ButtonCount = 0;
    // Shown on a right click over the bar or its buttons.
    QMenu* PopupMenu = nullptr;
    // What a click on any button does.
    std::function<void(TCustButton*)> OnButtonClick;

    // A new button at the end, captioned "Button <n>" when caption is empty. Refuses with a
    // message (and gives null) when the bar is full.
    TCustButton* NewButton(const QString& caption);
    // Whether another button fits; says why not when it does not.
    bool CanAddButton() const;
    void RemoveButton(TCustButton* button);
    void Relayout();
    // Reads CUSTOM.HTB from the working directory. A damaged or unreadable file gives the
    // buttons read before the damage and a message; it is left as it is until the buttons
    // change.
    void LoadButtons();
    // Writes CUSTOM.HTB through a safe replacement; a failure is reported, the old file stays
    // and false is returned.
    bool SaveButtons();
    // Saves when the buttons changed since they were loaded or last saved.
    bool SaveButtonsIfChanged();
    void SetChanged() { changed_ = true; }
    bool Changed() const { return changed_; }

    // The buttons in bar order.
    QList<TCustButton*> Buttons() const;
    TCustButton* FindCustomButton(const QString& name) const;
    static QString FileName();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    TCustButton* addButton(const TCustomButtonRecord& record);
    bool changed_ = false;
};

// The caption as a button record holds it: UTF-8, cut to whole characters within 255 bytes.
std::string CustomCaptionBytes(const QString& caption);
// Stored bytes as characters: UTF-8 when they are valid UTF-8, else Windows-1252.
QString StoredText(const std::string& bytes);
