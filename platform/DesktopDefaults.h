#pragma once
// The desktop's default program for a type of file, as the freedesktop.org rules name it.

#include <QString>
#include <QStringList>

namespace platform {

// Words of a command: blanks and tabs separate, double quotes group (and are dropped). With
// backslashInQuotes, as a .desktop file's Exec value has it, a backslash inside quotes takes
// the next character as it is; otherwise nothing but quotes is special.
QStringList SplitWords(const QString& text, bool backslashInQuotes);

// The command of the default program for mimeType: the first mimeapps.list in the XDG order
// (config home, config dirs, data home, data dirs; each desktop's own list first) naming an
// installed .desktop file as its default, else the first such file in a mimeinfo.cache. Its
// Exec line is given back as a command with "%1" where the file goes: %u %U %f %F become
// "%1", %i %c %k and the other codes are dropped, "%%" is "%"; a word holding a blank is put
// in double quotes. Empty when the desktop names none.
QString DefaultProgramCommand(const QString& mimeType);

} // namespace platform
