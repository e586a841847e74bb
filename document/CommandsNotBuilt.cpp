#include "document/CommandsNotBuilt.h"

#include <QAction>
#include <QWidget>

const QStringList& CommandsNotBuilt() {
    // clang-format off
    static const QStringList names = {
        // Main window: File, Tools, Options and Help menus
        "HelpTipItem",
    };
    // clang-format on
    return names;
}

bool CommandNotBuilt(const QString& componentName) {
    return CommandsNotBuilt().contains(componentName);
}

void DisableCommandsNotBuilt(const std::function<QObject*(const QString&)>& find) {
    for (const QString& name : CommandsNotBuilt()) {
        QObject* command = find(name);
        if (auto* a = qobject_cast<QAction*>(command))
            a->setEnabled(false);
        else if (auto* w = qobject_cast<QWidget*>(command))
            w->setEnabled(false);
    }
}
