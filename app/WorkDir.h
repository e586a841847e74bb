#pragma once
// The working directory: where the program keeps its own files (history lists, custom
// buttons, test copies). Replacing it also makes it the process's current directory.

#include <QString>

// The working directory with a trailing "/".
QString GetWorkDir();
// Replaces it and changes the process's current directory there; a failure to change
// directory is ignored and the text is replaced all the same.
void SetWorkDir(const QString& dir);
// ${XDG_DATA_HOME:-~/.local/share}/quillant32, created when missing: the working directory
// at start-up, before Settings / WorkDir is looked at.
QString DefaultWorkDir();
