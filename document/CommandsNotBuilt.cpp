#include "document/CommandsNotBuilt.h"

#include <QAction>
#include <QWidget>

const QStringList& CommandsNotBuilt() {
    // clang-format off
    static const QStringList names = {
        // Every command of the menus and tool bars is built; a command added before its
        // handler is ready is named here so it shows grey instead of doing nothing.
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
