/*
 * Finds which files a multi-file run changed and tells the matching open documents.
 * ChangedFilesOfRun keeps a result line only if it starts with a count above zero and has a path.
 * ReloadChangedDocuments then walks the main window's document children. It compares each
 * document's file name with that list and calls FileChangedOnDisk on every match.
 */
#include "document/ReloadChanged.h"

#include "app/FileNames.h"
#include "document/ChildWin.h"
#include "document/MultiFileReplace.h"

#include <QPointer>
#include <QWidget>
#include <charconv>

QStringList ChangedFilesOfRun(const std::vector<std::string>& resultLines) {
    QStringList files;
    for (const std::string& line : resultLines) {
        int count = 0;
        // The count is the number at the very start of the line. A line such as "3 ..." gives 3; a
        // line that does not start with a digit fails the parse.
        const auto [end, err] = std::from_chars(line.data(), line.data() + line.size(), count);
        const std::string path = PathOfResultLine(line);
        // The line is kept only if the parse worked, consumed at least one digit, found a count
        // above 0 and found a path. A count of 0 means the file was searched but not rewritten.
        if (err == std::errc() && end != line.data() && count > 0 && !path.empty())
            files << FileNameFromBytes(path);
    }
    return files;
}

void ReloadChangedDocuments(QWidget* mainWindow, const QStringList& files) {
    if (!mainWindow || files.isEmpty()) return;
    // A question may be answered while windows close; a closed one is passed over.
    QList<QPointer<TMDIChild>> docs;
    // The children are held as QPointers, so a window destroyed during an earlier document's
    // prompt reads as null and is skipped.
    for (TMDIChild* doc : mainWindow->findChildren<TMDIChild*>())
        docs << doc;
    for (const QPointer<TMDIChild>& doc : docs) {
        if (!doc || doc->Editor().FileName().empty()) continue;
        const QString name = FileNameFromBytes(doc->Editor().FileName());
        for (const QString& changed : files)
            if (SameFile(name, changed)) {
                // The break sends at most one notice per document, even when the same file appears
                // twice in files.
                doc->FileChangedOnDisk();
                break;
            }
    }
}
