#include "document/HiddenItemKeys.h"

#include <QAction>
#include <QWidget>

void KeepKeyWhileHidden(QWidget* window, QAction* item) {
    auto* key = new QAction(window);
    key->setObjectName(item->objectName() + QStringLiteral("Key"));
    key->setShortcuts(item->shortcuts());
    key->setShortcutContext(item->shortcutContext());
    window->addAction(key);
    // Only one of the two answers the key at a time.
    auto follow = [key, item] { key->setEnabled(!item->isVisible()); };
    follow();
    QObject::connect(item, &QAction::changed, key, follow);
    // A disabled item ignores the trigger: a command not built stays so on its key too.
    QObject::connect(key, &QAction::triggered, item, [item] { item->trigger(); });
}
