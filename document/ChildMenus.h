#pragma once
// The document window's menus as data: each item's component name, caption, shortcut, hint,
// its markup (a pair around the selection, or a text at the caret) and whether "Repeat Last
// Markup" repeats it. The window builds its menus from these tables.

#include <QKeySequence>
#include <QString>
#include <vector>

enum class TMenuAction {
    None,   // no command here yet, or a submenu
    Pair,   // InsertTagPair(start, end)
    Insert, // InsertMarkup(start)
    Custom  // a handler of the window's own
};

struct TMenuItemSpec {
    const char* name;    // component name; also the QAction's object name
    const char* caption; // "-" for a separator
    QKeySequence shortcut = {};
    const char* hint = "";
    TMenuAction action = TMenuAction::None;
    const char* start = "";
    const char* end = "";
    bool repeatable = false;
    bool visible = true;
    std::vector<TMenuItemSpec> items = {}; // a submenu's items
};

struct TMenuSpec {
    const char* name;
    const char* caption;
    int group; // merge group: where the menu goes among the main window's
    std::vector<TMenuItemSpec> items;
};

// The top-level menus of a document window, in group order.
const std::vector<TMenuSpec>& ChildMenuSpecs();
