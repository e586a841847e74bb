#pragma once
// The QuickKeys: 26 texts, for Ctrl+Q followed by a letter, kept in the settings section
// "QuickKeys" under the keys "A" to "Z". The table lives for the whole run.

#include "editor/Commands.h"

#include <QString>
#include <array>

struct TQuickKey {
    QChar Letter;
    QString Text; // empty when undefined
};

std::array<TQuickKey, 26>& QuickKeys();

void LoadQuickKeys();
void SaveQuickKeys();

// The QuickKey a user command selects (256 for A to 281 for Z); null for any other command.
const TQuickKey* QuickKeyForCommand(qed::TQedCommand command);
