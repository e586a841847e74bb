#pragma once
// A hidden menu item whose key still runs it. Qt turns off the shortcut of an action that is
// not visible; the system does not, so a hidden item keeps its key through a stand-in action
// on the window, live only while the item is hidden.

class QAction;
class QWidget;

void KeepKeyWhileHidden(QWidget* window, QAction* item);
