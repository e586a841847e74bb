/*
 * Converts between Windows-1252 bytes and Unicode code points through one table for the range
 * 0x80..0x9F; every other byte equals its code point. EncodeForText falls back to a numeric
 * character reference for code points without a byte. UpperCp1252 folds case for searches.
 */
#include "editor/Cp1252.h"

namespace qed {

namespace {
// 0x80..0x9F; 0 marks a byte the code page leaves undefined.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    // Bytes with a zero entry, and bytes outside the range, return themselves.
    if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80]) return kHigh[byte - 0x80];
    return byte;
}

int UnicodeToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
    // A zero entry matches only the code point 0x80 + i, keeping the round trip through
    // Cp1252ToUnicode.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] ? kHigh[i] == cp : cp == char32_t(0x80 + i)) return 0x80 + i;
    return -1;
}

std::string EncodeForText(char32_t cp) {
    const int b = UnicodeToCp1252(cp);
    if (b >= 0) return std::string(1, char(b));
    // For example, code point 960 has no byte and becomes "&#960;".
    return "&#" + std::to_string(std::uint32_t(cp)) + ";";
}

} // namespace qed

namespace qed {

unsigned char UpperCp1252(unsigned char b) {
    if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
    // Accented lower-case bytes lie 32 above their capitals; 0xF7 is left as it is.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<unsigned char>(b - 32);
    switch (b) {
    case 0x9A:
        return 0x8A; // s caron
    case 0x9C:
        return 0x8C; // oe
    case 0x9E:
        return 0x8E; // z caron
    case 0xFF:
        return 0x9F; // y diaeresis
    default:
        return b;
    }
}

} // namespace qed
