#pragma once
// The document window's menus as data: each item's component name, caption, shortcut, hint and
// flags. The window builds its menus from these tables and connects the handlers by name.

#include <QKeySequence>
#include <QString>
#include <vector>

struct TMenuItemSpec {
    const char* name;    // component name; also the QAction's object name
    const char* caption; // "-" for a separator
    QKeySequence shortcut = {};
    const char* hint = "";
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
