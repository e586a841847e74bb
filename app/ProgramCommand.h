#pragma once
// Command lines as the user and the desktop write them, turned into the words a program is
// started with. No shell is involved: nothing is expanded, and a file name or address given
// to a program is one word whatever it holds.

#include <QString>
#include <QStringList>

// Blanks separate words; double quotes group them (and are dropped); nothing else is special.
QStringList CommandWords(const QString& text);

// The words of a program text: the whole text when it names an existing file
// ("/home/ann/My Tools/x" is one program), else its command words.
QStringList ProgramWords(const QString& program);

// A registered command with a file: the command's words, with the first "%1" replaced by the
// path inside the word that holds it; with no "%1", the path is added as a word of its own.
// An empty command gives no words.
QStringList ClassCommandLine(const QString& command, const QString& path);

// Starts the words (the first is the program) in workDir when it is not empty, without
// waiting. 0 when it runs, else the errno; ENOENT for no words at all.
int StartProgram(const QStringList& words, const QString& workDir = QString());
