/*
 * Declares the Prompts that show real Qt dialogs; each call blocks in the dialog's own event loop
 * until the user answers.
 */
#pragma once
#include "platform/Prompts.h"

namespace platform {

// Message and input boxes as Qt dialogs, parented to the active window.
class QtPrompts final : public Prompts {
public:
    // Escape or the close box answers Ok for Ok, Cancel for YesNoCancel and No for the rest;
    // YesNoAll's third button is labelled All.
    MsgResult messageBox(const QString& caption, const QString& text, MsgKind kind,
                         MsgButtons buttons) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& initial) override;
    // customColors fill the dialog's custom slots and are written back afterwards even on cancel;
    // only as many as both the list and the dialog hold are copied.
    std::optional<QColor> chooseColor(QList<QColor>& customColors) override;
    // An empty folder opens in the home folder; the chosen file need not exist.
    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        const QString& initialName,
                                        const QString& folder = QString()) override;
    // Overwriting an existing file is not confirmed by the dialog.
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& initialName,
                                        const QString& folder = QString()) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& folder) override;
    // The result always has underline and strike-out cleared.
    std::optional<QFont> chooseFixedFont(const QFont& initial) override;

private:
    std::optional<QString> fileName(bool save, const QString& title, const QString& filter,
                                    const QString& initialName, const QString& folder);
};

} // namespace platform
