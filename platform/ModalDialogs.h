#pragma once
// Showing one of the program's own dialogs modally. Tests install a double that fills the
// dialog's fields and presses its buttons instead of waiting for a user.

#include <QDialog>

namespace platform {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Runs the dialog modally; QDialog::Accepted or QDialog::Rejected.
    virtual int exec(QDialog& dialog) = 0;
};

DialogRunner& dialogRunner();
// Installs r (not owned) and returns what was installed; nullptr restores the Qt one.
DialogRunner* setDialogRunner(DialogRunner* r);

} // namespace platform
