#pragma once
// Conversions between the engine's Windows-1252 text and Qt's Unicode strings.

#include <QString>
#include <string>

namespace qedqt {

QString toQString(const char* text, qsizetype length);
inline QString toQString(const std::string& s) {
    return toQString(s.data(), qsizetype(s.size()));
}
// Characters outside Windows-1252 become numeric character references (&#N;).
std::string fromQString(const QString& s);

} // namespace qedqt
