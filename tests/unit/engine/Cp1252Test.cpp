/*
 * Checks the single-byte Windows-1252 mapping: every byte maps to a code point and back, and
 * encoding keeps mapped code points as one byte.
 */
#include "editor/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(qed::UnicodeToCp1252(qed::Cp1252ToUnicode(static_cast<unsigned char>(b))), b)
            << "byte " << b;
}

// Code points with no byte become a decimal numeric character reference.
TEST(Cp1252, MapsTheWindowsRangeAndEscapesTheRest) {
    struct Case {
        char32_t cp;
        std::string stored;
    } cases[] = {
        {U'A', "A"},
        {U'\u00e9', "\xe9"},
        {U'\u20ac', "\x80"},
        {U'\u2019', "\x92"},
        {U'\u0178', "\x9f"},
        {U'\u0141', "&#321;"},
        {U'\u4e2d', "&#20013;"},
        {U'\U0001F600', "&#128512;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qed::EncodeForText(c.cp), c.stored) << int(c.cp);
}

} // namespace
