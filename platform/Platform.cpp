// Which implementation of each platform concern is in use.
#include "platform/BusyCursor.h"
#include "platform/FontFamilies.h"
#include "platform/Help.h"
#include "platform/ModalDialogs.h"
#include "platform/Printing.h"
#include "platform/Processes.h"
#include "platform/Prompts.h"
#include "platform/SystemInfo.h"
#include "platform/qt/QtBusyCursor.h"
#include "platform/qt/QtFontFamilies.h"
#include "platform/qt/QtHelp.h"
#include "platform/qt/QtPrinting.h"
#include "platform/qt/QtPrompts.h"
#include "platform/qt/QtSystemInfo.h"

namespace platform {

namespace {
// Each slot holds an installed implementation, which it does not own, or else yields its Qt one.
// That Qt one is a static of get, built at the first get whether or not another is installed, and
// it lives until the program ends.
template <class Interface, class QtImpl>
struct Slot {
    Interface* installed = nullptr;
    Interface& get() {
        static QtImpl qtImpl;
        return installed ? *installed : qtImpl;
    }
    // Handing back the previous pointer lets a test restore it on teardown; nullptr falls back to
    // the Qt implementation.
    Interface* set(Interface* p) {
        Interface* old = installed;
        installed = p;
        return old;
    }
};

Slot<Prompts, QtPrompts> promptsSlot;
Slot<CursorControl, QtCursorControl> cursorSlot;
Slot<SystemInfo, QtSystemInfo> systemInfoSlot;
Slot<Help, QtHelp> helpSlot;
Slot<FontFamilies, QtFontFamilies> fontFamiliesSlot;

class QtDialogRunner : public DialogRunner {
public:
    // Runs the dialog's own modal event loop and passes its result on unchanged.
    int exec(QDialog& dialog) override { return dialog.exec(); }
};
Slot<DialogRunner, QtDialogRunner> dialogSlot;
Slot<Printing, QtPrinting> printingSlot;

class PosixProcesses : public Processes {
public:
    // The real implementation forwards straight to StartDetached.
    int start(const std::vector<std::string>& argv, const std::string& workDir) override {
        return StartDetached(argv, workDir);
    }
};
Slot<Processes, PosixProcesses> processesSlot;
} // namespace

Prompts& prompts() {
    return promptsSlot.get();
}

Prompts* setPrompts(Prompts* p) {
    return promptsSlot.set(p);
}

CursorControl& cursorControl() {
    return cursorSlot.get();
}

CursorControl* setCursorControl(CursorControl* c) {
    return cursorSlot.set(c);
}

Printing& printing() {
    return printingSlot.get();
}

Printing* setPrinting(Printing* p) {
    return printingSlot.set(p);
}

DialogRunner& dialogRunner() {
    return dialogSlot.get();
}

DialogRunner* setDialogRunner(DialogRunner* r) {
    return dialogSlot.set(r);
}

Processes& processes() {
    return processesSlot.get();
}

Processes* setProcesses(Processes* p) {
    return processesSlot.set(p);
}

Help& help() {
    return helpSlot.get();
}

Help* setHelp(Help* h) {
    return helpSlot.set(h);
}

SystemInfo& systemInfo() {
    return systemInfoSlot.get();
}

SystemInfo* setSystemInfo(SystemInfo* s) {
    return systemInfoSlot.set(s);
}

FontFamilies& fontFamilies() {
    return fontFamiliesSlot.get();
}

FontFamilies* setFontFamilies(FontFamilies* f) {
    return fontFamiliesSlot.set(f);
}

QString shownMessageText(const QString& text) {
    QString shown = text;
    // Replacement runs left to right without overlap, so "Save && exit" shows "Save & exit" and
    // "&&&" shows "&&".
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return shown;
}

QString dialogFilter(const QString& storedFilter) {
    const QStringList parts = storedFilter.split(u'|');
    QStringList filters;
    // Parts alternate description and patterns, and a leftover odd part, such as the empty one
    // after a final bar, is ignored. "A (*.a)|*.a;*.b|All (*.*)|*.*|" becomes "A (*.a) (*.a
    // *.b);;All (*.*) (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // A pair with an empty description is left out of the filter.
        if (parts[i].isEmpty()) continue;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // "*.*" becomes "*", so that files without a dot match as well.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace platform
