#pragma once
// Commands whose work does not exist yet. Their menu items and tool bar buttons are shown
// disabled, and stay so, so that nothing pretends to work. The change that builds a command
// takes its component name out of the list in CommandsNotBuilt.cpp, and its item comes alive.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// Component names of the main window's and the document window's commands not built yet.
const QStringList& CommandsNotBuilt();
bool CommandNotBuilt(const QString& componentName);

// Disables every command of the list that find() knows (a menu item or a button).
void DisableCommandsNotBuilt(const std::function<QObject*(const QString&)>& find);
