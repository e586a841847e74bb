#pragma once
// Test double for a user who says no to everything: every modal dialog is cancelled, every
// input, colour and file dialog cancelled, every message box answered with Cancel, No or OK,
// whichever it offers first. A test may put a file name in for the save dialogs. While it
// lives, it is the installed prompts and dialog runner.

#include "platform/ModalDialogs.h"
#include "platform/Prompts.h"

#include <QDialog>
#include <QFont>
#include <functional>

namespace platform {

class CancellingUser final : public Prompts, public DialogRunner {
public:
    CancellingUser() : previousPrompts_(setPrompts(this)), previousRunner_(setDialogRunner(this)) {}
    ~CancellingUser() override {
        setDialogRunner(previousRunner_);
        setPrompts(previousPrompts_);
    }
    CancellingUser(const CancellingUser&) = delete;
    CancellingUser& operator=(const CancellingUser&) = delete;

    // The name a save dialog is answered with; none cancels it.
    std::function<std::optional<QString>()> SaveName;
    int Asked = 0;

    int exec(QDialog&) override {
        ++Asked;
        return QDialog::Rejected;
    }
    MsgResult messageBox(const QString&, const QString&, MsgKind, MsgButtons buttons) override {
        ++Asked;
        switch (buttons) {
        case MsgButtons::Ok:
            return MsgResult::Ok;
        case MsgButtons::YesNoCancel:
            return MsgResult::Cancel;
        default:
            return SaveName ? MsgResult::Yes : MsgResult::No; // "replace it?" when saving
        }
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        ++Asked;
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(QList<QColor>&) override {
        ++Asked;
        return std::nullopt;
    }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&,
                                        const QString&) override {
        ++Asked;
        return std::nullopt;
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&,
                                        const QString&) override {
        ++Asked;
        return SaveName ? SaveName() : std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override {
        ++Asked;
        return std::nullopt;
    }
    std::optional<QFont> chooseFixedFont(const QFont&) override {
        ++Asked;
        return std::nullopt;
    }

private:
    Prompts* previousPrompts_;
    DialogRunner* previousRunner_;
};

} // namespace platform
