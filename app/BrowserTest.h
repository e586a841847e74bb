#pragma once
// The browser test: the document's text goes to "~test.htm" beside it and a browser is asked
// to show that file, through DDE when it answers, else by starting it.

#include <QList>
#include <QString>
#include <QStringList>

class TMDIChild;

// Which command asked: the File menu's test (the configured program), or a tool bar button.
enum class TestRoute { Program, Netscape, IExplore };

// "~test.htm" in the folder of the document's name; for an untitled document, in the
// working directory. When that is one of the files in keep (the open documents), or a file
// that exists and is not one of written (the copies this run made), the first of
// "~test~.htm", "~test~2.htm", ... that is neither.
QString TestFileName(const QString& documentName, bool untitled, const QStringList& keep,
                     const QStringList& written);

// The whole command: checks the configuration, writes the copy (appending its name to
// tempFiles, which the main window deletes at shutdown) and hands it to the route. open
// holds every document window, whose files the copy must never replace.
void NSTestButtonClick(TestRoute route, TMDIChild* document, const QList<TMDIChild*>& open,
                       QStringList& tempFiles);

void TestWithProgram(const QString& path);
void TestWithIExplore(const QString& path);
void TestWithNetscape(const QString& path);
// Starts the program registered for the document class cls with the file path; the class's
// command in our store, else the desktop's default program for HTML, else xdg-open.
void StartFromClass(const QString& cls, const QString& path);
// The command registered for cls in our store ("Software\Classes\<cls>\shell\open\command",
// value "@"), else the desktop's default for text/html, else "xdg-open".
QString ClassCommand(const QString& cls);
