#pragma once
// Tool bar icons: the desktop's icon theme where it has the icon, else the program's own
// drawing of it, so that every button shows a clear picture on a bare machine too.

#include <QIcon>

// The icon of a name: the theme's icon of that freedesktop name when the desktop has one, with
// the program's own drawing (app/icons/<name>.svg) as its fallback. Own names without a theme
// counterpart give the own drawing alone. Null for a name the program has no drawing for.
QIcon ToolIcon(const QString& iconName);

// The glyph of a tool bar button, by the button's component name.
QIcon ToolGlyph(const QString& buttonName);

// The program's own icon: a quill over angle brackets.
QIcon ProgramIcon();
