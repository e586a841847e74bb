#include "editor/qt/QtText.h"

#include "editor/Cp1252.h"

#include <QList>

namespace qedqt {

QString toQString(const char* text, qsizetype length) {
    QString s;
    s.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        const char32_t cp = qed::Cp1252ToUnicode(static_cast<unsigned char>(text[i]));
        s.append(QChar(char16_t(cp)));
    }
    return s;
}

std::string fromQString(const QString& s) {
    std::string out;
    out.reserve(std::size_t(s.size()));
    for (const char32_t cp : s.toUcs4()) {
        const int b = qed::UnicodeToCp1252(cp);
        if (b >= 0)
            out.push_back(char(b));
        else
            out += qed::EncodeForText(cp);
    }
    return out;
}

} // namespace qedqt
