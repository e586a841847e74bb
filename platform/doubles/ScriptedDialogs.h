#pragma once
// Test double for modal dialogs: each scripted step receives the next dialog shown, may fill
// its fields, and returns how it was closed. A dialog nobody scripted, or a step left unused,
// is reported through the failure function. While it lives, it is the installed runner.

#include "platform/ModalDialogs.h"

#include <QString>
#include <deque>
#include <functional>

namespace platform {

class ScriptedDialogs final : public DialogRunner {
public:
    using Step = std::function<int(QDialog&)>;
    using FailFn = std::function<void(const QString&)>;

    explicit ScriptedDialogs(FailFn fail)
        : fail_(std::move(fail)), previous_(setDialogRunner(this)) {}
    ~ScriptedDialogs() override {
        setDialogRunner(previous_);
        if (!steps_.empty())
            fail_(QStringLiteral("%1 scripted dialog(s) were never shown").arg(steps_.size()));
    }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    ScriptedDialogs& then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    // The window titles of the dialogs shown so far.
    const QStringList& shown() const { return shown_; }

    int exec(QDialog& dialog) override {
        shown_ << dialog.windowTitle();
        if (steps_.empty()) {
            fail_(QStringLiteral("unscripted dialog: ") + dialog.windowTitle());
            return QDialog::Rejected;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        return step(dialog);
    }

private:
    FailFn fail_;
    DialogRunner* previous_;
    std::deque<Step> steps_;
    QStringList shown_;
};

} // namespace platform
