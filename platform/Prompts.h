#pragma once
// Questions the program asks the user: message boxes and input boxes. The program reaches
// them only through prompts(); tests install a scripted double in its place.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

enum class MsgKind { Information, Warning, Confirmation, Error };
// YesNoDefaultNo: Yes and No with No the default, for a question whose Yes loses the user's
// work, so that Enter pressed without reading keeps it.
enum class MsgButtons { Ok, YesNo, YesNoCancel, YesNoAll, YesNoDefaultNo };
enum class MsgResult { Ok, Yes, No, Cancel, All };

class Prompts {
public:
    virtual ~Prompts() = default;
    // Shows a modal message box and returns the button the user pressed. A doubled "&&" in
    // text is shown as a single "&".
    virtual MsgResult messageBox(const QString& caption, const QString& text, MsgKind kind,
                                 MsgButtons buttons) = 0;
    // Asks for one line of text; nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                            const QString& initial) = 0;
    // The colour dialog, opening on black, with its 16 custom colours, which the user may
    // change there; nullopt when the user cancels.
    virtual std::optional<QColor> chooseColor(QList<QColor>& customColors) = 0;
    // The open and save dialogs. filter pairs descriptions and patterns with vertical bars
    // ("HTML files (*.htm)|*.htm;*.html|All files (*.*)|*.*|"); initialName is the file name
    // the field starts with; the dialog opens in folder (the caller decides which), or in the
    // user's home folder when folder is empty. The save dialog asks nothing about existing
    // files: its callers do.
    virtual std::optional<QString> openFileName(const QString& title, const QString& filter,
                                                const QString& initialName,
                                                const QString& folder = QString()) = 0;
    virtual std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                                const QString& initialName,
                                                const QString& folder = QString()) = 0;
    // The folder browser: folders only, opening in folder (the home folder when empty);
    // nullopt when the user cancels.
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& folder) = 0;
    // The font dialog offering fixed-pitch fonts only, without effects (colour, underline,
    // strike-out), preset to initial; nullopt when the user cancels.
    virtual std::optional<QFont> chooseFixedFont(const QFont& initial) = 0;
};

// A filter in the stored form as the dialogs of the desktop write it: "HTML files (*.htm)
// (*.htm *.html);;All files (*.*) (*)".
QString dialogFilter(const QString& storedFilter);

// The prompts in use: the Qt ones unless a test has installed others.
Prompts& prompts();
// Installs p (not owned) and returns what was installed before; nullptr restores the Qt ones.
Prompts* setPrompts(Prompts* p);

// The text a message box shows for text as the program writes it: "&&" becomes "&".
QString shownMessageText(const QString& text);

// The width a dialog needs for the window manager to show its whole title: the title in the
// desktop's font, bold as most frames draw it, and room for the frame's icon and buttons.
int WidthForTitle(const QString& title);

} // namespace platform
