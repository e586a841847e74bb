#pragma once
// After a multi-file replace: the open documents whose files the run rewrote read them again,
// so that their next Save does not write the replacements away.

#include <QStringList>
#include <string>
#include <vector>

class QWidget;

// The files a run changed: those of its result lines with at least one replacement.
QStringList ChangedFilesOfRun(const std::vector<std::string>& resultLines);

// Every document window under mainWindow whose file is one of files (names compared as the
// file system resolves them) is told that its file changed on disk.
void ReloadChangedDocuments(QWidget* mainWindow, const QStringList& files);
