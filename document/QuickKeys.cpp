/*
 * Keeps one table of 26 QuickKeys, lettered A to Z on first use, and copies their texts between it
 * and the settings store.
 */
#include "document/QuickKeys.h"

#include "app/Settings.h"

std::array<TQuickKey, 26>& QuickKeys() {
    // A function-local static is built once; every call returns the same table, so edits stay
    // until SaveQuickKeys writes them.
    static std::array<TQuickKey, 26> table = [] {
        std::array<TQuickKey, 26> t;
        for (int i = 0; i < 26; ++i)
            t[std::size_t(i)].Letter = QChar(u'A' + i);
        return t;
    }();
    return table;
}

void LoadQuickKeys() {
    const TSettingsStore store(SettingsKeyPath());
    for (TQuickKey& k : QuickKeys())
        k.Text = store.ReadString(QStringLiteral("QuickKeys"), QString(k.Letter), QString());
}

void SaveQuickKeys() {
    TSettingsStore store(SettingsKeyPath());
    for (const TQuickKey& k : QuickKeys())
        store.WriteString(QStringLiteral("QuickKeys"), QString(k.Letter), k.Text);
}

const TQuickKey* QuickKeyForCommand(qed::TQedCommand command) {
    // For example, ccUserFirst + 2 gives index 2, the key for "C"; anything outside the 26 gives
    // null.
    if (command < qed::ccUserFirst || command >= qed::ccUserFirst + 26) return nullptr;
    return &QuickKeys()[std::size_t(command - qed::ccUserFirst)];
}
