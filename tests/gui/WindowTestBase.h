#pragma once
// A main window on settings of its own, with every prompt and dialog scripted: a question or a
// dialog that nobody scripted fails the test. Test classes derive from it and call startWindow
// and stopWindow from their init and cleanup.

#include "GuiTestSupport.h"
#include "app/MainForm.h"
#include "document/ChildWin.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>

class WindowTestBase : public QObject {
protected:
    QTemporaryDir config_;
    std::unique_ptr<platform::ScriptedPrompts> prompts_;
    std::unique_ptr<platform::ScriptedDialogs> dialogs_;
    std::unique_ptr<TMainForm> form_;

    // Fresh settings in settingsDir, the doubles, and the main window shown.
    void startWindow(const QTemporaryDir& settingsDir) {
        useTemporarySettings(settingsDir);
        installDoubles();
        form_ = std::make_unique<TMainForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void startWindow() { startWindow(config_); }
    // Fresh prompt and dialog doubles, failing the test on anything unscripted.
    void installDoubles() {
        prompts_ = std::make_unique<platform::ScriptedPrompts>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
        dialogs_ = std::make_unique<platform::ScriptedDialogs>(
            [](const QString& m) { QFAIL(qPrintable(m)); });
    }
    // Closes without questions: every document is taken as saved.
    void stopWindow() {
        if (form_)
            for (TMDIChild* doc : form_->Documents())
                doc->Editor().SetModified(false);
        form_.reset();
        dialogs_.reset();
        prompts_.reset();
    }

    // File New, its properties cancelled, then text in it, unmodified.
    TMDIChild* newDocument(const std::string& text = {}) {
        triggerFileNew(form_->Action("FileNewItem"));
        TMDIChild* doc = form_->ActiveDocument();
        doc->Editor().InsertString(text);
        doc->Editor().SetModified(false);
        return doc;
    }
    static std::string textOf(TMDIChild* doc) { return paragraphsOf(doc->Editor()); }
};
