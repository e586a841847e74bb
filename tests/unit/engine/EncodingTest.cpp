/*
 * Unit tests for the editor's two text encodings, UTF-8 and Windows-1252. They cover detecting
 * which encoding a file's bytes are in, stepping over and decoding whole characters, encoding
 * typed code points back into document bytes, converting between the two, and folding letter case.
 * They also cover laying out UTF-8 text in wrapped lines and screen columns. Most tests run a
 * table of cases through one function and label a failure with the case name or offset. A seeded
 * random round trip checks decoding and forward stepping against encoding, and the caret test
 * compares a per-offset query with stepping through the text.
 */
#include "editor/Encoding.h"
#include "editor/Wrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace qed;

namespace {
constexpr TQedEncoding U8 = TQedEncoding::Utf8;
constexpr TQedEncoding W1252 = TQedEncoding::Windows1252;
} // namespace

TEST(Encoding, DetectsWhatAFileIs) {
    struct Case {
        const char* name;
        std::string bytes;
        TQedEncoding fallback;
        TQedEncodingInfo expected;
    };
    // 2000 bytes of ASCII push anything after them past the 1024-byte window that meta detection
    // reads, and check that a late non-ASCII byte is still seen.
    const std::string longAscii(2000, 'a');
    const Case cases[] = {
        {"ascii takes the default", "<p>plain</p>", U8, {U8, false}},
        {"ascii takes the default 1252", "<p>plain</p>", W1252, {W1252, false}},
        {"empty takes the default", "", W1252, {W1252, false}},
        {"bom", "\xEF\xBB\xBFplain", W1252, {U8, true}},
        {"utf-8 e acute", "Caf\xC3\xA9", W1252, {U8, false}},
        {"utf-8 cjk and emoji", "\xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80", W1252, {U8, false}},
        {"utf-8 after a long ascii run", longAscii + "\xC3\xA9", W1252, {U8, false}},
        {"1252 with 80-9F", "\x93quoted\x94 \x80", U8, {W1252, false}},
        {"latin-1 e acute", "Caf\xE9", U8, {W1252, false}},
        {"utf-8 with one invalid byte", "Caf\xC3\xA9 \xFF", U8, {W1252, false}},
        {"overlong form is not utf-8", "\xC0\xAF", U8, {W1252, false}},
        {"surrogate is not utf-8", "\xED\xA0\x80", U8, {W1252, false}},
        {"truncated sequence at the end", "ab\xE6\xBC", U8, {W1252, false}},
        {"meta charset", "<meta charset=\"windows-1252\"><p>x", U8, {W1252, false}},
        {"meta charset unquoted upper", "<META CHARSET=ISO-8859-1>", U8, {W1252, false}},
        {"http-equiv",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=us-ascii\">",
         U8,
         {W1252, false}},
        {"meta utf-8 over a 1252 default", "<meta charset=utf-8>", W1252, {U8, false}},
        {"unknown charset takes the default", "<meta charset=koi8-r>", U8, {U8, false}},
        {"charset outside a meta tag is ignored", "<p>charset=latin1</p>", U8, {U8, false}},
        {"meta past 1024 bytes is ignored", longAscii + "<meta charset=latin1>", U8, {U8, false}},
    };
    // The second field of the expected info is whether a byte order mark was found. Only the bom
    // case sets it, and there it forces UTF-8 over a Windows-1252 fallback.
    for (const Case& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes, c.fallback), c.expected) << c.name;
}

TEST(Encoding, StepsOverWholeCharacters) {
    // a, e acute (2), CJK (3), emoji (4), a stray byte, b
    const std::string t = "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80\xFF"
                          "b";
    // Each start is the previous one plus that character's byte length: a is 1 byte, e acute 2,
    // CJK 3, the emoji 4, the stray byte 1 and b 1, ending at size 12. Each neighbouring pair is
    // checked both forwards and backwards.
    const std::size_t starts[] = {0, 1, 3, 6, 10, 11, 12};
    for (std::size_t k = 0; k + 1 < std::size(starts); ++k) {
        EXPECT_EQ(NextCharStart(U8, t, starts[k]), starts[k + 1]) << k;
        EXPECT_EQ(PrevCharStart(U8, t, starts[k + 1]), starts[k]) << k;
    }
    // Inside a character its start is found; a byte of its own stands alone.
    EXPECT_EQ(CharStartAt(U8, t, 2), 1u);
    // Offset 8 lies inside the four-byte emoji that begins at 6.
    EXPECT_EQ(CharStartAt(U8, t, 8), 6u);
    EXPECT_EQ(CharStartAt(U8, t, 10), 10u);
    // A continuation byte without a lead is a character of its own.
    EXPECT_EQ(CharStartAt(U8,
                          "a\x80"
                          "b",
                          1),
              1u);
    // A lone continuation byte at offset 1 is stepped over as one byte, reaching 2.
    EXPECT_EQ(NextCharStart(U8,
                            "a\x80"
                            "b",
                            1),
              2u);
    // Windows-1252: every byte.
    EXPECT_EQ(NextCharStart(W1252, t, 1), 2u);
    // Offset 2 is a UTF-8 continuation byte, but under Windows-1252 each byte is its own
    // character, so stepping back from 3 stops there.
    EXPECT_EQ(PrevCharStart(W1252, t, 3), 2u);
}

TEST(Encoding, DecodesAndMeasuresCharacters) {
    struct Case {
        const char* bytes;
        TQedEncoding enc;
        char32_t cp;
        int length, width;
    };
    // Widths: a combining mark takes 0 columns, while CJK, the emoji and the fullwidth A take 2. A
    // lone 0xE9 is a truncated lead in UTF-8 and decodes to the replacement character over one
    // byte. In Windows-1252 the same byte is U+00E9, and 0x80 is the euro sign U+20AC.
    const Case cases[] = {
        {"A", U8, 'A', 1, 1},
        {"\xC3\xA9", U8, 0xE9, 2, 1},
        {"\xC2\xBD", U8, 0xBD, 2, 1},
        {"\xE2\x80\x94", U8, 0x2014, 3, 1},
        {"\xCE\xA9", U8, 0x3A9, 2, 1},
        {"\xE6\xBC\xA2", U8, 0x6F22, 3, 2},
        {"\xF0\x9F\x98\x80", U8, 0x1F600, 4, 2},
        {"\xCC\x81", U8, 0x301, 2, 0},
        {"\xEF\xBC\xA1", U8, 0xFF21, 3, 2},
        {"\xE9", U8, kReplacementChar, 1, 1},
        {"\xE9", W1252, 0xE9, 1, 1},
        {"\x80", W1252, 0x20AC, 1, 1},
    };
    for (const Case& c : cases) {
        // The strlen length is all the decoder may read, which is why the lone 0xE9 case ends
        // after one byte.
        const TQedChar ch = DecodeChar(c.enc, c.bytes, std::strlen(c.bytes));
        EXPECT_EQ(ch.Cp, c.cp) << c.bytes;
        EXPECT_EQ(ch.Bytes, c.length) << c.bytes;
        EXPECT_EQ(CharWidth(ch.Cp), c.width) << c.bytes;
    }
}

TEST(Encoding, EncodesTypedCharactersForTheDocument) {
    EXPECT_EQ(EncodeChar(U8, 0xE9), "\xC3\xA9");
    EXPECT_EQ(EncodeChar(U8, 0x3A9), "\xCE\xA9");
    EXPECT_EQ(EncodeChar(U8, 0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(EncodeChar(W1252, 0xE9), "\xE9");
    // The em dash has a Windows-1252 byte of its own, 0x97.
    EXPECT_EQ(EncodeChar(W1252, 0x2014), "\x97");
    // A code point with no Windows-1252 byte is written as a decimal character reference: 0x3A9 is
    // 937 and 0x6F22 is 28450.
    EXPECT_EQ(EncodeChar(W1252, 0x3A9), "&#937;");
    std::size_t lost = 0;
    EXPECT_EQ(EncodeText(W1252, U" Caf\u00e9 \u03a9\u6f22", &lost), " Caf\xE9 &#937;&#28450;");
    // Each code point written as a reference is counted as lost, here Omega and the CJK character.
    // The e acute has a byte of its own and is not counted.
    EXPECT_EQ(lost, 2u);
}

TEST(Encoding, ConvertsBetweenTheTwo) {
    std::size_t lost = 0;
    EXPECT_EQ(ConvertText("Caf\xC3\xA9 \xCE\xA9 \xE2\x80\x94", U8, W1252, &lost),
              "Caf\xE9 &#937; \x97");
    // Only Omega needs a reference; e acute and the em dash map to 0xE9 and 0x97.
    EXPECT_EQ(lost, 1u);
    // Going the other way, 0x80 becomes the euro sign and is encoded as E2 82 AC.
    EXPECT_EQ(ConvertText("Caf\xE9 \x97 \x80", W1252, U8), "Caf\xC3\xA9 \xE2\x80\x94 \xE2\x82\xAC");
    // A stray byte in UTF-8 text is read as the Windows-1252 character it most likely was.
    EXPECT_EQ(ConvertText("\xC3\xA9\xE9", U8, W1252), "\xE9\xE9");
}

TEST(Encoding, FoldsLatinGreekAndCyrillicCase) {
    struct Case {
        char32_t upper, lower;
    };
    // The table includes pairs that fall outside simple offsets. 0x178 folds to 0xFF, and final
    // sigma 0x3C2 folds to the ordinary 0x3C3. Cyrillic 0x401 moves by 0x50 and 0x410 by 0x20,
    // while 0x460 and 0x4D0 fold to the next odd code point.
    const Case cases[] = {{'A', 'a'},     {0xC9, 0xE9},   {0xDE, 0xFE},   {0x100, 0x101},
                          {0x141, 0x142}, {0x178, 0xFF},  {0x17D, 0x17E}, {0x391, 0x3B1},
                          {0x3A3, 0x3C3}, {0x3C2, 0x3C3}, {0x386, 0x3AC}, {0x38F, 0x3CE},
                          {0x401, 0x451}, {0x410, 0x430}, {0x42F, 0x44F}, {0x460, 0x461},
                          {0x4D0, 0x4D1}};
    for (const Case& c : cases) {
        EXPECT_EQ(FoldCase(c.upper), c.lower) << std::hex << std::uint32_t(c.upper);
        // Folding a lower-case letter must leave it unchanged.
        EXPECT_EQ(FoldCase(c.lower), c.lower) << std::hex << std::uint32_t(c.lower);
    }
    EXPECT_EQ(FoldCase(0xD7), 0xD7u); // the multiplication sign is not a letter
    EXPECT_EQ(FoldCase(0x6F22), 0x6F22u);
}

TEST(Encoding, RandomValidTextRoundTripsThroughCodePoints) {
    // The fixed seed makes all 200 rounds repeat exactly. Each text has 0 to 39 code points, so
    // empty text is among them.
    std::mt19937 rng(7);
    const char32_t pool[] = {'a', 'Z', ' ', '<', 0xE9, 0xBD, 0x2014, 0x3A9, 0x6F22, 0x1F600, 0x301};
    for (int round = 0; round < 200; ++round) {
        std::u32string text;
        const int n = int(rng() % 40);
        for (int i = 0; i < n; ++i)
            text += pool[rng() % std::size(pool)];
        const std::string bytes = EncodeText(U8, text);
        EXPECT_EQ(DecodeText(U8, bytes), text);
        // Stepping forward visits exactly one start per code point.
        std::size_t at = 0, count = 0;
        while (at < bytes.size()) {
            at = NextCharStart(U8, bytes, at);
            ++count;
        }
        // The count is of code points, not caret stops: the combining mark 0x301 in the pool
        // counts as a step of its own.
        EXPECT_EQ(count, text.size());
    }
}

namespace {

// Each line runs from its start to the next start, or to the text's end for the last one. A tab
// width of 8 is passed to wrapParagraph.
std::vector<std::string> wrapped(const std::string& text, int width, TQedEncoding enc) {
    std::vector<std::uint16_t> starts;
    wrapParagraph(text.data(), std::int32_t(text.size()), width, 8, starts, enc);
    std::vector<std::string> out;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        out.push_back(text.substr(starts[k], end - starts[k]));
    }
    return out;
}

} // namespace

TEST(Utf8Layout, WrapNeverCutsACharacter) {
    const std::string e = "\xC3\xA9", han = "\xE6\xBC\xA2", mark = "\xCC\x81";
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"two-byte letters count one column each",
         e + e + e + e + e + e,
         4,
         {e + e + e + e, e + e}},
        {"a blank break next to multi-byte letters",
         e + e + " " + e + e + e,
         4,
         {e + e + " ", e + e + e}},
        {"a wide character crossing the edge moves down", "abc" + han + "d", 4, {"abc", han + "d"}},
        {"wide characters fill two columns", han + han + han, 4, {han + han, han}},
        {"a wide character wider than the line still goes on one", han + han, 1, {han, han}},
        {"a combining mark stays with its letter", "abce" + mark + "fg", 4, {"abce" + mark, "fg"}},
        {"an invalid byte is one column",
         "ab\xFF"
         "cde",
         4,
         {"ab\xFF"
          "c",
          "de"}},
    };
    // Lines are 4 columns wide. A wide character that would cross the edge moves down, and one
    // wider than the whole line still gets a line to itself.
    for (const auto& c : cases)
        EXPECT_EQ(wrapped(c.text, c.width, TQedEncoding::Utf8), c.lines) << c.name;
    // The same bytes read as Windows-1252 are one column each.
    EXPECT_EQ(wrapped(e + e + e, 4, TQedEncoding::Windows1252),
              (std::vector<std::string>{e + e, e}));
}

TEST(Utf8Layout, ColumnsOfWideCharactersAndTabs) {
    // "a", TAB, CJK (2 columns), e acute, combining acute, "b"
    const std::string t = "a\t\xE6\xBC\xA2\xC3\xA9\xCC\x81"
                          "b";
    const std::int32_t n = std::int32_t(t.size());
    struct Case {
        std::int32_t offset, column;
    } cases[] = {{0, 1}, {1, 2}, {2, 9}, {5, 11}, {9, 12}, {10, 13}};
    for (const auto& c : cases) {
        EXPECT_EQ(columnOfOffset(t.data(), 0, c.offset, 8, TQedEncoding::Utf8), c.column)
            << c.offset;
        EXPECT_EQ(offsetOfColumn(t.data(), 0, n, c.column, 8, TQedEncoding::Utf8), c.offset)
            << c.column;
    }
    // The second column of a wide character is the character; the mark is never stood before.
    EXPECT_EQ(offsetOfColumn(t.data(), 0, n, 10, 8, TQedEncoding::Utf8), 2);
    // Column 14, one past the end-of-text column 13, gives n + 1.
    EXPECT_EQ(offsetOfColumn(t.data(), 0, n, 14, 8, TQedEncoding::Utf8), n + 1);
    // The tab becomes 7 spaces, filling columns 2 to 8.
    EXPECT_EQ(ExpandTabs(t.data(), n, 8, TQedEncoding::Utf8), "a       \xE6\xBC\xA2\xC3\xA9\xCC\x81"
                                                              "b");
    // ASCII columns are positions, whatever the encoding.
    EXPECT_EQ(columnOfOffset("abcdef", 0, 4, 8, TQedEncoding::Utf8), 5);
    // A TAB or a multi-byte character after a long ASCII run is still seen.
    EXPECT_EQ(columnOfOffset("abcdefghijklmnopq\tx", 0, 18, 8, TQedEncoding::Utf8), 25);
    // The 17 letters fill columns 1 to 17, and the CJK character fills 18 and 19, so x at offset
    // 20 is column 20. In the line before, the tab at column 18 jumps to 25.
    EXPECT_EQ(offsetOfColumn("abcdefghijklmnopq\xE6\xBC\xA2x", 0, 21, 20, 8, TQedEncoding::Utf8),
              20);
}

// The caret stops as one test names them agree with stepping from one stop to the next, also
// among marks that begin a text, invalid bytes and Windows-1252.
TEST(CaretStops, OneLookAgreesWithSteppingThroughTheText) {
    const std::string mark = "\xCC\x81";
    const std::pair<TQedEncoding, std::string> texts[] = {
        {TQedEncoding::Utf8, mark + mark + "b" + mark + "c\xE6\xBC\xA2" + mark},
        {TQedEncoding::Utf8, "a\xFF" + mark + "\xC3\xA9" + mark + mark + " "},
        {TQedEncoding::Utf8, mark},
        {TQedEncoding::Windows1252, "caf\xE9\xCC\x81"},
    };
    for (const auto& [enc, text] : texts) {
        // One slot more than the text's size lets the end offset be marked as a stop.
        std::vector<bool> stepped(text.size() + 1, false);
        // Every stop reached by stepping from 0 is marked. The loop stops once a step lands at or
        // past the end.
        for (std::size_t at = 0;; at = NextCaretStop(enc, text, at)) {
            stepped[at] = true;
            if (at >= text.size()) break;
        }
        // Every offset, including the end, must be a stop exactly when stepping reached it. This
        // covers marks that open a text and the Windows-1252 text, where CC and 81 are separate
        // characters.
        for (std::size_t at = 0; at <= text.size(); ++at)
            EXPECT_EQ(IsCaretStop(enc, text, at), bool(stepped[at])) << text << " at " << at;
    }
}
