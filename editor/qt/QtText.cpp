/*
 * Converts between bytes in a qed encoding and QString, decoding one character at a time into
 * UTF-16 and encoding each UCS-4 code point back into bytes.
 */
#include "editor/qt/QtText.h"

#include <QList>

namespace qedqt {

QString toQString(const char* text, qsizetype length, qed::TQedEncoding enc) {
    QString s;
    s.reserve(length);
    for (qsizetype i = 0; i < length;) {
        const qed::TQedChar c = qed::DecodeChar(enc, text + i, std::size_t(length - i));
        // Code points above U+FFFF need two UTF-16 units, a surrogate pair.
        if (QChar::requiresSurrogates(c.Cp)) {
            s.append(QChar(QChar::highSurrogate(c.Cp)));
            s.append(QChar(QChar::lowSurrogate(c.Cp)));
        } else {
            s.append(QChar(char16_t(c.Cp)));
        }
        i += c.Bytes;
    }
    return s;
}

std::string fromQString(const QString& s, qed::TQedEncoding enc) {
    // toUcs4 joins surrogate pairs back into whole code points before they are encoded.
    const QList<uint> ucs4 = s.toUcs4();
    std::string out;
    out.reserve(std::size_t(s.size()));
    for (const uint cp : ucs4)
        qed::AppendEncoded(enc, char32_t(cp), out);
    return out;
}

} // namespace qedqt
