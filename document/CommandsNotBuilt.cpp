#include "document/CommandsNotBuilt.h"

#include <QAction>
#include <QWidget>

const QStringList& CommandsNotBuilt() {
    // clang-format off
    static const QStringList names = {
        // Main window: File, Tools, Options and Help menus
        "HTMLPageBuilder1",
        "Preferences1", "EditorFont1", "CustomButtons1", "RightMouseMenu1",
        // Main window: tool bar buttons
        "PrefButton", "FontButton", "MultiColButton",
        // Document window: Edit menu
        "IntelligentTagInsert1",
        // Structure menu
        "HRwithOptions1", "Marquee1", "MultipleColumns1", "Spacer1",
        // Link menu
        "Video1", "JavaApplet1", "Script1", "EmbedOLEobjectNetscape1",
        // Entity and Style menus
        "FontSize1", "BaseFontSize1",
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
