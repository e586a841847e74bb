/*
 * Turns the link dialog's fields into plain text: the URL from its parts, the anchor start tag,
 * and the name a chosen local file takes from the document's folder. DocumentFolderOf gives the
 * folder that LocalLinkName and BrowsedFileText measure from.
 */
#include "dialogs/LinkMarkup.h"

#include "app/FileNames.h"
#include "app/FileToURL.h"
#include "dialogs/ComposeMarkup.h"

QString ComposeURL(const QString& type, const QString& host, const QString& file) {
    return host.isEmpty() ? type + file : type + host + u'/' + file;
}

QString AnchorStartTag(const QString& url, const QString& target) {
    // HREF is written even when empty: the link is what the user asked for.
    return QStringLiteral("<A HREF=\"") + url + u'"' +
           QuotedAttribute(QStringLiteral("TARGET"), target) + u'>';
}

QString DocumentFolderOf(const QString& documentName) {
    // An unnamed or "Untitled" document has no folder, so links from it fall back to bare names.
    if (documentName.isEmpty() || documentName.compare(u"Untitled", Qt::CaseInsensitive) == 0)
        return {};
    return FolderOf(AbsoluteFileName(documentName));
}

QString LocalLinkName(const QString& file, const QString& documentFolder) {
    if (!documentFolder.isEmpty()) {
        const QString folder =
            documentFolder.endsWith(u'/') ? documentFolder : documentFolder + u'/';
        // The length test keeps a file named exactly as the folder with its slash from becoming an
        // empty name.
        if (file.startsWith(folder) && file.size() > folder.size()) return file.mid(folder.size());
    }
    return BareName(file);
}

QString BrowsedFileText(const QString& file, bool includeLocalPath, const QString& documentFolder) {
    if (includeLocalPath) return FileToURL(file).mid(int(sizeof("file://")) - 1);
    return LocalLinkName(file, documentFolder);
}
