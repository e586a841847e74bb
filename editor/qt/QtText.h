#pragma once
// Conversions between the engine's text, in the document's encoding, and Qt's Unicode strings.

#include "editor/Encoding.h"

#include <QString>
#include <string>

namespace qedqt {

// Bytes that are not valid UTF-8 in UTF-8 text show as U+FFFD.
QString toQString(const char* text, qsizetype length, qed::TQedEncoding enc);
inline QString toQString(const std::string& s, qed::TQedEncoding enc) {
    return toQString(s.data(), qsizetype(s.size()), enc);
}
// In Windows-1252, characters outside the code page become numeric character references (&#N;).
std::string fromQString(const QString& s, qed::TQedEncoding enc);

} // namespace qedqt
