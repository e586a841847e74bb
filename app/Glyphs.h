#pragma once
// Tool bar glyphs: the desktop's icon theme where it has the icon, else a glyph of our own, so
// that every button shows a clear picture on a bare machine.

#include <QIcon>

// The glyph of a tool bar button, by the button's component name.
QIcon ToolGlyph(const QString& buttonName);

// The program's own icon: a quill over angle brackets.
QIcon ProgramIcon();
