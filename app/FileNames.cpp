/*
 * Converts file names between the bytes the file system uses and QString, carrying bytes that are
 * not UTF-8 as code units U+DC80..U+DCFF. On top of that it builds absolute names, folder and bare
 * parts, stat facts, file identity and the folder a file dialog opens in. lastDialogFolder is the
 * only state, written by RememberDialogFolder and read by DialogFolder.
 */
#include "app/FileNames.h"

#include "editor/Encoding.h"
#include "fileio/FileSystem.h"
#include "fileio/ReadFile.h"

#include <QDir>

namespace {

// Empty until the user chooses a file in a dialog.
QString lastDialogFolder;

} // namespace

QString FileNameFromBytes(std::string_view bytes) {
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (std::size_t p = 0; p < bytes.size();) {
        const auto* at = reinterpret_cast<const unsigned char*>(bytes.data() + p);
        // A byte that starts no valid UTF-8 sequence becomes one code unit: byte 0xFF gives
        // U+DCFF.
        if (qed::Utf8SequenceLength(at, bytes.size() - p) == 0) {
            out += QChar(char16_t(0xDC00 | *at));
            ++p;
            continue;
        }
        const qed::TQedChar c =
            qed::DecodeChar(qed::TQedEncoding::Utf8, bytes.data() + p, bytes.size() - p);
        // One code point, which may take two UTF-16 units.
        out += QString::fromUcs4(&c.Cp, 1);
        p += std::size_t(c.Bytes);
    }
    return out;
}

std::string FileNameToBytes(const QString& name) {
    std::string out;
    out.reserve(std::size_t(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        // A surrogate pair is joined back into one code point before encoding.
        if (QChar::isHighSurrogate(u) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            qed::AppendEncoded(qed::TQedEncoding::Utf8,
                               QChar::surrogateToUcs4(u, name[i + 1].unicode()), out);
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out += char(u & 0xFF); // a byte that was not UTF-8
        } else {
            qed::AppendEncoded(qed::TQedEncoding::Utf8, u, out);
        }
    }
    return out;
}

QString AbsoluteFileName(const QString& name) {
    // An absolute name is only cleaned: "/a/../b" gives "/b".
    if (name.startsWith(u'/')) return QDir::cleanPath(name);
    return QDir::cleanPath(QDir::currentPath() + u'/' + name);
}

QString FolderOf(const QString& name) {
    const qsizetype slash = name.lastIndexOf(u'/');
    // "/a/b" gives "/a"; "/a" and a name without a slash both give "/".
    return slash <= 0 ? QStringLiteral("/") : name.left(slash);
}

QString BareName(const QString& name) {
    // With no slash lastIndexOf gives -1, so the whole name comes back.
    return name.mid(name.lastIndexOf(u'/') + 1);
}

FileFacts FactsOf(const QString& name) {
    FileFacts facts;
    struct stat st {};
    // An empty or unreachable name leaves every fact false or zero.
    if (name.isEmpty() || qed::FileSystem().Stat(FileNameToBytes(name), st) != 0) return facts;
    facts.exists = true;
    facts.isFolder = S_ISDIR(st.st_mode);
    // Read-only only when no write bit is set for anyone: mode 0444 is read-only, while 0644 is
    // not.
    facts.readOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    facts.device = st.st_dev;
    facts.inode = st.st_ino;
    return facts;
}

bool SameFile(const QString& a, const QString& b) {
    const FileFacts fa = FactsOf(a), fb = FactsOf(b);
    return fa.exists && fb.exists && fa.device == fb.device && fa.inode == fb.inode;
}

std::string ReadFileBytes(const QString& name) {
    return qed::ReadWholeFile(FileNameToBytes(name));
}

QString DialogFolder(const QString& documentName) {
    // "Untitled" matches in any case.
    if (!documentName.isEmpty() && documentName.compare(u"Untitled", Qt::CaseInsensitive) != 0)
        return FolderOf(AbsoluteFileName(documentName));
    // A remembered folder that is gone falls through to the home folder.
    if (!lastDialogFolder.isEmpty() && FactsOf(lastDialogFolder).isFolder) return lastDialogFolder;
    return QDir::homePath();
}

void RememberDialogFolder(const QString& chosenFile) {
    lastDialogFolder = chosenFile.isEmpty() ? QString() : FolderOf(AbsoluteFileName(chosenFile));
}
