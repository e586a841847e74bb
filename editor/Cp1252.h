#pragma once
// The engine stores Windows-1252 code units. These map them to and from Unicode code points.

#include <cstdint>
#include <string>

namespace qed {

// The Unicode code point of a Windows-1252 byte. The five bytes the code page leaves undefined
// map to the C1 control of the same number, so every byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte for a code point, or -1 when the code page has none.
int UnicodeToCp1252(char32_t cp);
// A code point as the engine stores it: its byte, or a numeric character reference "&#N;" for
// a character outside the code page.
std::string EncodeForText(char32_t cp);

} // namespace qed

namespace qed {

// The upper-case form of a Windows-1252 byte (letters with accents included), for searches
// that ignore case.
unsigned char UpperCp1252(unsigned char byte);

} // namespace qed
