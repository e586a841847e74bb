#include "app/FileNames.h"

#include "fileio/FileSystem.h"
#include "fileio/ReadFile.h"

#include <QDir>

namespace {

// The length of the valid UTF-8 sequence at p, or 0 when the byte there starts none.
std::size_t validSequence(std::string_view s, std::size_t p, char32_t& cp) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(p);
    std::size_t len;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (p + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((b(p + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(p + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not valid UTF-8.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

QString lastDialogFolder;

} // namespace

QString FileNameFromBytes(std::string_view bytes) {
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (std::size_t p = 0; p < bytes.size();) {
        char32_t cp = 0;
        const std::size_t len = validSequence(bytes, p, cp);
        if (len == 0) {
            out += QChar(char16_t(0xDC00 | static_cast<unsigned char>(bytes[p])));
            ++p;
            continue;
        }
        out += QString::fromUcs4(&cp, 1);
        p += len;
    }
    return out;
}

std::string FileNameToBytes(const QString& name) {
    std::string out;
    out.reserve(std::size_t(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            appendUtf8(out, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out += char(u & 0xFF); // a byte that was not UTF-8
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

QString AbsoluteFileName(const QString& name) {
    if (name.startsWith(u'/')) return QDir::cleanPath(name);
    return QDir::cleanPath(QDir::currentPath() + u'/' + name);
}

QString FolderOf(const QString& name) {
    const qsizetype slash = name.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : name.left(slash);
}

QString BareName(const QString& name) {
    return name.mid(name.lastIndexOf(u'/') + 1);
}

FileFacts FactsOf(const QString& name) {
    FileFacts facts;
    struct stat st {};
    if (name.isEmpty() || qed::FileSystem().Stat(FileNameToBytes(name), st) != 0) return facts;
    facts.exists = true;
    facts.isFolder = S_ISDIR(st.st_mode);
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
    if (!documentName.isEmpty() && documentName.compare(u"Untitled", Qt::CaseInsensitive) != 0)
        return FolderOf(AbsoluteFileName(documentName));
    if (!lastDialogFolder.isEmpty() && FactsOf(lastDialogFolder).isFolder) return lastDialogFolder;
    return QDir::homePath();
}

void RememberDialogFolder(const QString& chosenFile) {
    lastDialogFolder = chosenFile.isEmpty() ? QString() : FolderOf(AbsoluteFileName(chosenFile));
}
