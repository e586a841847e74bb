#include "app/FileToURL.h"

#include "app/FileNames.h"

QString FileToURL(const QString& path) {
    // "://" anywhere, even inside a local path, counts as an address.
    if (path.contains(QStringLiteral("http:")) || path.contains(QStringLiteral("://"))) return path;
    static const char hex[] = "0123456789ABCDEF";
    // The name's bytes, so that a name that is not UTF-8 still reaches its file.
    QString url = QStringLiteral("file://");
    for (const char ch : FileNameToBytes(AbsoluteFileName(path))) {
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                          c == '/';
        if (keep) {
            url += QChar(c);
        } else {
            url += u'%';
            url += QChar(hex[c >> 4]);
            // Two upper-case hex digits per byte, so a blank gives "%20" and byte 0xE9 gives
            // "%E9".
            url += QChar(hex[c & 15]);
        }
    }
    return url;
}
