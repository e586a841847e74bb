#pragma once
// The right-button menu as the menu editor edits it: a list of commands named by component
// name, kept in the settings section CustomMenuItems. Plain values, so that tests call the
// editing rules without a dialog.

#include <QString>
#include <QStringList>
#include <vector>

enum class TTargetKind { CustomButton, Button, MenuItem, Unknown };

// A command the menu can hold: its component name, caption and kind.
struct TMenuTarget {
    QString Name;
    QString Caption;
    TTargetKind Kind = TTargetKind::Unknown;
    bool operator==(const TMenuTarget&) const = default;
};

// "Custom Button", "Button", "Menu Item" or "Unknown".
QString TargetKindName(TTargetKind kind);
// The caption as the lists show it, as a menu would: "&&" shows "&", "&Save" "Save".
QString ShownCaption(const QString& caption);
// Where the kind column starts in a list entry from left, width wide: the last quarter, or
// more when the kind (kindWidth pixels) needs it, up to half the entry.
int KindColumnLeft(int left, int width, int kindWidth);
// Alphabetical by shown caption, letter case aside; equal captions keep their order.
void SortByCaption(std::vector<TMenuTarget>& targets);

enum class TDropResult { Appended, AlreadyOnMenu, Refused };
// A target dropped on the menu: appended at the end unless it is there already (by name) or
// is neither a menu item nor a button.
TDropResult DropOnMenu(std::vector<TMenuTarget>& menu, const TMenuTarget& target);
// The warning for a target that is on the menu already.
QString AlreadyOnMenuText(const TMenuTarget& target);
// Removes the entry at index; the entry to select after it (-1 when none is left).
int RemoveFromMenu(std::vector<TMenuTarget>& menu, int index);
// Moves the entry at index one place up or down; where it is now.
int MoveUpInMenu(std::vector<TMenuTarget>& menu, int index);
int MoveDownInMenu(std::vector<TMenuTarget>& menu, int index);

// The stored names in menu order: values "0", "1", ... up to the first missing or empty one.
QStringList ReadMenuNames();
// Replaces the stored menu with the names of menu's entries; false when the store failed.
bool WriteMenuNames(const std::vector<TMenuTarget>& menu);
