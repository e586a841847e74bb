/*
 * Converts between document bytes and code points for UTF-8 and Windows-1252 texts, and answers
 * the editor's questions about them: which encoding a file is, where characters and caret stops
 * begin, how many columns a code point takes and how it folds for case-blind search.
 * Utf8SequenceLength is the single UTF-8 validator. SkipValidUtf8, DecodeChar, the
 * character-stepping functions and DetectEncoding all rely on it, so a byte it rejects counts
 * everywhere as a character of its own. Caret stepping adds CharWidth on top of character
 * stepping, and all encoding goes through AppendEncoded.
 */
#include "editor/Encoding.h"

#include "editor/Cp1252.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

namespace qed {

// The byte-order mark is reported only for UTF-8; a Windows-1252 info with Bom set still shows
// plain Windows-1252.
const char* EncodingDisplayName(TQedEncodingInfo info) {
    if (info.Encoding == TQedEncoding::Windows1252) return "Windows-1252";
    return info.Bom ? "UTF-8 BOM" : "UTF-8";
}

// Every encoding other than Windows-1252 is named UTF-8, so the result always parses back through
// EncodingFromName.
const char* EncodingSettingName(TQedEncoding e) {
    return e == TQedEncoding::Windows1252 ? "Windows-1252" : "UTF-8";
}

namespace {

// Folds only A to Z and leaves bytes 0x80 and up alone, so comparisons do not depend on the C
// locale the way std::tolower does.
unsigned char lowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

// Sizes are compared first, so std::equal never reads past the end of b.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(static_cast<unsigned char>(x)) ==
                      lowerAscii(static_cast<unsigned char>(y));
           });
}

// Offset of needle in hay ignoring ASCII case, or npos.
std::size_t findIgnoringCase(std::string_view hay, std::string_view needle, std::size_t from) {
    if (needle.size() > hay.size()) return std::string_view::npos;
    // A from at or past the end also yields npos, because the loop test fails at once;
    // declaredCharset relies on this to stop after its last tag.
    for (std::size_t i = from; i + needle.size() <= hay.size(); ++i)
        if (equalsIgnoringCase(hay.substr(i, needle.size()), needle)) return i;
    return std::string_view::npos;
}

// The charset named by a META tag in the first bytes of a page ("<meta charset=utf-8>" or
// "<meta http-equiv=... content="text/html; charset=...">"), or empty.
std::string_view declaredCharset(std::string_view head) {
    std::size_t at = 0;
    // Each pass takes one META tag, cut at the next '>' or at the end of head, and resumes the
    // search from that '>'. Example: in <meta http-equiv=Content-Type content="text/html;
    // charset=utf-8"> the word charset sits inside the content value, '=' follows it, and utf-8 is
    // read up to the closing quote and returned.
    while ((at = findIgnoringCase(head, "<meta", at)) != std::string_view::npos) {
        std::size_t end = head.find('>', at);
        if (end == std::string_view::npos) end = head.size();
        const std::string_view tag = head.substr(at, end - at);
        const std::size_t c = findIgnoringCase(tag, "charset", 0);
        if (c != std::string_view::npos) {
            // 7 is the length of "charset", so i lands just past the word; when no '=' follows,
            // the tag is passed over and the next one is tried.
            std::size_t i = c + 7;
            auto skipBlanks = [&] {
                while (i < tag.size() &&
                       (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\r' || tag[i] == '\n'))
                    ++i;
            };
            skipBlanks();
            if (i < tag.size() && tag[i] == '=') {
                ++i;
                skipBlanks();
                // At most one opening quote is skipped. The closing quote, ';', '/' or a blank
                // ends the name, because the scan below accepts only letters, digits and - _ . :
                if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) ++i;
                const std::size_t from = i;
                while (i < tag.size() &&
                       (std::isalnum(static_cast<unsigned char>(tag[i])) || tag[i] == '-' ||
                        tag[i] == '_' || tag[i] == '.' || tag[i] == ':'))
                    ++i;
                // When no name characters follow the '=', the search goes on with the next META
                // tag instead of returning.
                if (i > from) return tag.substr(from, i - from);
            }
        }
        at = end;
    }
    return {};
}

} // namespace

// Matches only the two exact setting names, ignoring ASCII case; aliases such as utf8 are accepted
// by EncodingForCharset, not here.
bool EncodingFromName(std::string_view name, TQedEncoding& out) {
    if (equalsIgnoringCase(name, "UTF-8")) {
        out = TQedEncoding::Utf8;
        return true;
    }
    if (equalsIgnoringCase(name, "Windows-1252")) {
        out = TQedEncoding::Windows1252;
        return true;
    }
    return false;
}

// Charset names are compared whole and case-blind, with no trimming of blanks; ASCII and Latin-1
// names are all read as Windows-1252.
bool EncodingForCharset(std::string_view charset, TQedEncoding& out) {
    static constexpr std::string_view kUtf8[] = {"utf-8", "utf8"};
    static constexpr std::string_view kLatin[] = {
        "windows-1252", "cp1252",  "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1",
        "latin1",       "latin-1", "l1",       "us-ascii",   "ascii"};
    for (std::string_view n : kUtf8)
        if (equalsIgnoringCase(charset, n)) {
            out = TQedEncoding::Utf8;
            return true;
        }
    for (std::string_view n : kLatin)
        if (equalsIgnoringCase(charset, n)) {
            out = TQedEncoding::Windows1252;
            return true;
        }
    return false;
}

// Reads s[0] unconditionally, so at least one byte must be available. Lead bytes 0x80 to 0xC1 and
// 0xF5 to 0xFF give 0. For valid leads the second byte's range is narrowed to rule out overlong
// forms, surrogates and values past U+10FFFF, while later bytes only need the 10xxxxxx pattern.
// Example: E0 80 80 gives 0 because after E0 the second byte must be at least A0; C3 A9 gives 2.
int Utf8SequenceLength(const unsigned char* s, std::size_t avail) {
    const unsigned char b = s[0];
    if (b < 0x80) return 1;
    int n;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            lo = 0xA0; // no overlong forms
        else if (b == 0xED)
            hi = 0x9F; // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            lo = 0x90; // no overlong forms
        else if (b == 0xF4)
            hi = 0x8F; // nothing past U+10FFFF
    } else
        return 0;
    // Checked before any continuation byte is read, so a sequence cut off by the end of the buffer
    // is invalid and nothing past avail is touched.
    if (avail < std::size_t(n)) return 0;
    if (s[1] < lo || s[1] > hi) return 0;
    for (int i = 2; i < n; ++i)
        if ((s[i] & 0xC0) != 0x80) return 0;
    return n;
}

// Stops at the first invalid byte and leaves at there, so at == n afterwards means every byte from
// the old at was valid.
bool SkipValidUtf8(const unsigned char* p, std::size_t n, std::size_t& at) {
    bool multiByte = false;
    std::size_t i = at;
    while (i < n) {
        // Runs of ASCII are skipped eight bytes at a time.
        while (i + 8 <= n) {
            // memcpy reads the eight bytes without alignment or aliasing concerns; the mask tests
            // the high bit of all eight at once, and any set bit drops to the byte-wise path
            // below.
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        // A leftover ASCII byte, or one in a word that also held a high byte, is taken here one at
        // a time.
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int len = Utf8SequenceLength(p + i, n - i);
        // An invalid or truncated sequence ends the scan with i on its first byte.
        if (len == 0) break;
        multiByte = true;
        i += std::size_t(len);
    }
    at = std::min(i, n);
    return multiByte;
}

// Example: an ASCII file with one stray 0xE9 stops SkipValidUtf8 early and is taken as
// Windows-1252, even when valid multi-byte sequences come before it. An all-ASCII file with <meta
// charset=latin1> becomes Windows-1252, and one with no recognised declaration gets fallback.
TQedEncodingInfo DetectEncoding(std::string_view bytes, TQedEncoding fallback) {
    // substr clamps, so a file shorter than the mark simply fails the comparison.
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return {TQedEncoding::Utf8, true};
    std::size_t at = 0;
    const bool multiByte =
        SkipValidUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), at);
    if (at < bytes.size()) return {TQedEncoding::Windows1252, false};
    if (multiByte) return {TQedEncoding::Utf8, false};
    TQedEncoding declared;
    // Only pure ASCII reaches this point; substr limits the META search to the first 1,024 bytes
    // and clamps on shorter files, and a name that matches no alias leaves fallback in force.
    if (EncodingForCharset(declaredCharset(bytes.substr(0, 1024)), declared))
        return {declared, false};
    return {fallback, false};
}

// Needs avail of at least 1. In Windows-1252 each byte above 0x7F maps through Cp1252ToUnicode; in
// UTF-8 the payload bits of each byte are joined. Example: C3 A9 gives (0x03 << 6) | 0x29 = U+00E9
// over 2 bytes. An invalid lead or a truncated sequence yields U+FFFD with Bytes 1, so callers
// always advance by at least one byte.
TQedChar DecodeChar(TQedEncoding e, const char* s, std::size_t avail) {
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    if (u[0] < 0x80) return {u[0], 1};
    if (e == TQedEncoding::Windows1252) return {Cp1252ToUnicode(u[0]), 1};
    const int len = Utf8SequenceLength(u, avail);
    switch (len) {
    case 2:
        return {char32_t((u[0] & 0x1F) << 6 | (u[1] & 0x3F)), 2};
    case 3:
        return {char32_t((u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F)), 3};
    case 4:
        return {char32_t((u[0] & 0x07) << 18 | (u[1] & 0x3F) << 12 | (u[2] & 0x3F) << 6 |
                         (u[3] & 0x3F)),
                4};
    default:
        return {kReplacementChar, 1};
    }
}

// Any byte that does not start a valid sequence, a stray continuation byte included, counts as one
// character, as in DecodeChar.
std::size_t NextCharStart(TQedEncoding e, std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    if (e == TQedEncoding::Windows1252 || static_cast<unsigned char>(text[at]) < 0x80)
        return at + 1;
    const int len = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data() + at),
                                       text.size() - at);
    return at + std::size_t(len > 0 ? len : 1);
}

std::size_t CharStartAt(TQedEncoding e, std::string_view text, std::size_t at) {
    // Windows-1252 has no multi-byte characters, so at already starts one; positions past the end
    // clamp to text.size().
    if (at >= text.size() || e == TQedEncoding::Windows1252) return std::min(at, text.size());
    const auto* u = reinterpret_cast<const unsigned char*>(text.data());
    // A byte not of the form 10xxxxxx (ASCII or a lead byte) always starts a character.
    if ((u[at] & 0xC0) != 0x80) return at;
    // A continuation byte: it is inside a character when a lead byte up to three bytes back
    // starts a valid sequence that covers it.
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        // Only the nearest non-continuation byte is tried. Example: in C3 A9 with at 1, lead 0 has
        // length 2 > 1, so 0 is returned; in 61 A9 the 'a' has length 1, so the stray A9 at 1
        // stands alone. With no lead within three bytes, at is returned.
        const std::size_t lead = at - back;
        if ((u[lead] & 0xC0) != 0x80) {
            const int len = Utf8SequenceLength(u + lead, text.size() - lead);
            return std::size_t(len) > back ? lead : at;
        }
    }
    return at;
}

// Clamping first lets an at beyond the end step back to the last character; the start of the
// character holding byte at-1 is the previous start.
std::size_t PrevCharStart(TQedEncoding e, std::string_view text, std::size_t at) {
    if (at == 0) return 0;
    at = std::min(at, text.size());
    return CharStartAt(e, text, at - 1);
}

namespace {

struct Range {
    char32_t First, Last;
};

// Characters that take no column of their own: combining marks, joiners, direction marks,
// variation selectors.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},
    {0x05C1, 0x05C2},   {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},
    {0x064B, 0x065F},   {0x0670, 0x0670},   {0x06D6, 0x06DC},   {0x06DF, 0x06E4},
    {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0711, 0x0711},   {0x0730, 0x074A},
    {0x07A6, 0x07B0},   {0x07EB, 0x07F3},   {0x0816, 0x0819},   {0x081B, 0x0823},
    {0x0825, 0x0827},   {0x0829, 0x082D},   {0x0859, 0x085B},   {0x08D3, 0x08E1},
    {0x08E3, 0x0902},   {0x093A, 0x093A},   {0x093C, 0x093C},   {0x0941, 0x0948},
    {0x094D, 0x094D},   {0x0951, 0x0957},   {0x0962, 0x0963},   {0x0981, 0x0981},
    {0x09BC, 0x09BC},   {0x09C1, 0x09C4},   {0x09CD, 0x09CD},   {0x09E2, 0x09E3},
    {0x0A01, 0x0A02},   {0x0A3C, 0x0A3C},   {0x0A41, 0x0A51},   {0x0A70, 0x0A71},
    {0x0A75, 0x0A75},   {0x0A81, 0x0A82},   {0x0ABC, 0x0ABC},   {0x0AC1, 0x0AC8},
    {0x0ACD, 0x0ACD},   {0x0AE2, 0x0AE3},   {0x0B01, 0x0B01},   {0x0B3C, 0x0B3C},
    {0x0B3F, 0x0B3F},   {0x0B41, 0x0B44},   {0x0B4D, 0x0B4D},   {0x0B56, 0x0B56},
    {0x0B62, 0x0B63},   {0x0B82, 0x0B82},   {0x0BC0, 0x0BC0},   {0x0BCD, 0x0BCD},
    {0x0C00, 0x0C00},   {0x0C3E, 0x0C40},   {0x0C46, 0x0C56},   {0x0C62, 0x0C63},
    {0x0CBC, 0x0CBC},   {0x0CCC, 0x0CCD},   {0x0CE2, 0x0CE3},   {0x0D00, 0x0D01},
    {0x0D41, 0x0D44},   {0x0D4D, 0x0D4D},   {0x0D62, 0x0D63},   {0x0DCA, 0x0DCA},
    {0x0DD2, 0x0DD6},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},
    {0x0EB1, 0x0EB1},   {0x0EB4, 0x0EBC},   {0x0EC8, 0x0ECD},   {0x0F18, 0x0F19},
    {0x0F35, 0x0F35},   {0x0F37, 0x0F37},   {0x0F39, 0x0F39},   {0x0F71, 0x0F7E},
    {0x0F80, 0x0F84},   {0x0F86, 0x0F87},   {0x0F8D, 0x0FBC},   {0x0FC6, 0x0FC6},
    {0x102D, 0x1030},   {0x1032, 0x1037},   {0x1039, 0x103A},   {0x103D, 0x103E},
    {0x1058, 0x1059},   {0x105E, 0x1060},   {0x1071, 0x1074},   {0x1082, 0x1082},
    {0x1085, 0x1086},   {0x108D, 0x108D},   {0x109D, 0x109D},   {0x1160, 0x11FF},
    {0x135D, 0x135F},   {0x1712, 0x1714},   {0x1732, 0x1734},   {0x1752, 0x1753},
    {0x1772, 0x1773},   {0x17B4, 0x17B5},   {0x17B7, 0x17BD},   {0x17C6, 0x17C6},
    {0x17C9, 0x17D3},   {0x17DD, 0x17DD},   {0x180B, 0x180F},   {0x1885, 0x1886},
    {0x18A9, 0x18A9},   {0x1920, 0x1922},   {0x1927, 0x1928},   {0x1932, 0x1932},
    {0x1939, 0x193B},   {0x1A17, 0x1A18},   {0x1A1B, 0x1A1B},   {0x1A56, 0x1A56},
    {0x1A58, 0x1A60},   {0x1A62, 0x1A62},   {0x1A65, 0x1A6C},   {0x1A73, 0x1A7F},
    {0x1AB0, 0x1AFF},   {0x1B00, 0x1B03},   {0x1B34, 0x1B34},   {0x1B36, 0x1B3A},
    {0x1B3C, 0x1B3C},   {0x1B42, 0x1B42},   {0x1B6B, 0x1B73},   {0x1B80, 0x1B81},
    {0x1BA2, 0x1BA5},   {0x1BA8, 0x1BA9},   {0x1BAB, 0x1BAD},   {0x1BE6, 0x1BE6},
    {0x1BE8, 0x1BE9},   {0x1BED, 0x1BED},   {0x1BEF, 0x1BF1},   {0x1C2C, 0x1C33},
    {0x1C36, 0x1C37},   {0x1CD0, 0x1CD2},   {0x1CD4, 0x1CE0},   {0x1CE2, 0x1CE8},
    {0x1CED, 0x1CED},   {0x1CF4, 0x1CF4},   {0x1CF8, 0x1CF9},   {0x1DC0, 0x1DFF},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x20D0, 0x20F0},
    {0x2CEF, 0x2CF1},   {0x2D7F, 0x2D7F},   {0x2DE0, 0x2DFF},   {0x302A, 0x302D},
    {0x3099, 0x309A},   {0xA66F, 0xA672},   {0xA674, 0xA67D},   {0xA69E, 0xA69F},
    {0xA6F0, 0xA6F1},   {0xA802, 0xA802},   {0xA806, 0xA806},   {0xA80B, 0xA80B},
    {0xA825, 0xA826},   {0xA8C4, 0xA8C5},   {0xA8E0, 0xA8F1},   {0xA8FF, 0xA8FF},
    {0xA926, 0xA92D},   {0xA947, 0xA951},   {0xA980, 0xA982},   {0xA9B3, 0xA9B3},
    {0xA9B6, 0xA9B9},   {0xA9BC, 0xA9BD},   {0xA9E5, 0xA9E5},   {0xAA29, 0xAA2E},
    {0xAA31, 0xAA32},   {0xAA35, 0xAA36},   {0xAA43, 0xAA43},   {0xAA4C, 0xAA4C},
    {0xAA7C, 0xAA7C},   {0xAAB0, 0xAAB0},   {0xAAB2, 0xAAB4},   {0xAAB7, 0xAAB8},
    {0xAABE, 0xAABF},   {0xAAC1, 0xAAC1},   {0xAAEC, 0xAAED},   {0xAAF6, 0xAAF6},
    {0xABE5, 0xABE5},   {0xABE8, 0xABE8},   {0xABED, 0xABED},   {0xD7B0, 0xD7FF},
    {0xFB1E, 0xFB1E},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0xFEFF, 0xFEFF},
    {0x101FD, 0x101FD}, {0x10A01, 0x10A0F}, {0x10A38, 0x10A3F}, {0x11000, 0x11002},
    {0x11038, 0x11046}, {0x1D167, 0x1D169}, {0x1D173, 0x1D182}, {0x1D185, 0x1D18B},
    {0x1D1AA, 0x1D1AD}, {0x1E000, 0x1E02A}, {0x1E8D0, 0x1E8D6}, {0x1E944, 0x1E94A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// East Asian wide and full-width characters and the emoji shown two columns wide.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x3096},   {0x309B, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251},
    {0x1F300, 0x1F320}, {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393},
    {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4},
    {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D},
    {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596},
    {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC},
    {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC},
    {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF},
    {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// table must be sorted by First, with ranges that do not overlap. upper_bound finds the first
// range starting after cp, so only the range before it can hold cp. Example: cp 0x0301 lands
// before {0x0483, 0x0489}; the range before is {0x0300, 0x036F}, which holds it.
template <std::size_t N>
bool inRanges(const Range (&table)[N], char32_t cp) {
    const Range* end = table + N;
    const Range* r =
        std::upper_bound(table, end, cp, [](char32_t c, const Range& x) { return c < x.First; });
    return r != table && cp <= (r - 1)->Last;
}

} // namespace

// Below 0x300 neither table has an entry, so both lookups are skipped and control characters also
// get 1. Zero-width is tested first, and the wide table is only searched from 0x1100, its first
// entry.
int CharWidth(char32_t cp) {
    if (cp < 0x300) return 1;
    if (inRanges(kZeroWidth, cp)) return 0;
    if (cp >= 0x1100 && inRanges(kWide, cp)) return 2;
    return 1;
}

namespace {

// Only multi-byte characters can be marks. ASCII is rejected at once, and a stray byte decodes to
// U+FFFD with Bytes 1, so it is never taken for a mark. A position at or past the end is no mark,
// which ends the caret loops.
bool isMarkAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || static_cast<unsigned char>(text[at]) < 0x80) return false;
    const TQedChar c = DecodeChar(TQedEncoding::Utf8, text.data() + at, text.size() - at);
    return c.Bytes > 1 && CharWidth(c.Cp) == 0;
}

} // namespace

// Windows-1252 text has no marks here, so it steps one byte. Example: for e followed by U+0301 (CC
// 81), from 0 the next start is 1, which is a mark, so the result is 3.
std::size_t NextCaretStop(TQedEncoding e, std::string_view text, std::size_t at) {
    at = NextCharStart(e, text, at);
    if (e == TQedEncoding::Utf8)
        while (isMarkAt(text, at))
            at = NextCharStart(e, text, at);
    return at;
}

// Both ends always qualify. Inside the text, at must start a character rather than sit within a
// multi-byte one, and in UTF-8 that character must not be a mark.
bool IsCaretStop(TQedEncoding e, std::string_view text, std::size_t at) {
    if (at == 0 || at >= text.size()) return true;
    if (CharStartAt(e, text, at) != at) return false;
    return e != TQedEncoding::Utf8 || !isMarkAt(text, at);
}

// Walks back over marks to the character they follow. At 0 the loop stops even on a mark, since
// nothing lies before it. Example: in e CC 81, from 3 the previous start is 1, a mark, so the
// result is 0.
std::size_t PrevCaretStop(TQedEncoding e, std::string_view text, std::size_t at) {
    at = PrevCharStart(e, text, at);
    if (e == TQedEncoding::Utf8)
        while (at > 0 && isMarkAt(text, at))
            at = PrevCharStart(e, text, at);
    return at;
}

// ASCII is written as it is in both encodings. In UTF-8, code points past U+10FFFF or in the
// surrogate range become U+FFFD first. The lead byte carries the high bits and each following byte
// six more. Example: U+00E9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
void AppendEncoded(TQedEncoding e, char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
        return;
    }
    if (e == TQedEncoding::Windows1252) {
        out += EncodeForText(cp);
        return;
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
    }
    // Every multi-byte form ends with these low six bits, so each branch above writes all bytes
    // but this one.
    out += char(0x80 | (cp & 0x3F));
}

std::string EncodeChar(TQedEncoding e, char32_t cp) {
    std::string s;
    AppendEncoded(e, cp, s);
    return s;
}

// Reserving bytes.size() is enough, because each decoded character takes at least one byte;
// invalid UTF-8 bytes come out as one U+FFFD each.
std::u32string DecodeText(TQedEncoding e, std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const TQedChar c = DecodeChar(e, bytes.data() + i, bytes.size() - i);
        out += c.Cp;
        i += std::size_t(c.Bytes);
    }
    return out;
}

// The counter is only touched for Windows-1252 and only when one is passed. It is incremented,
// never reset, so a caller can total several calls.
std::string EncodeText(TQedEncoding e, std::u32string_view text, std::size_t* unrepresentable) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (unrepresentable && e == TQedEncoding::Windows1252 && UnicodeToCp1252(cp) < 0)
            ++*unrepresentable;
        AppendEncoded(e, cp, out);
    }
    return out;
}

std::string ConvertText(std::string_view bytes, TQedEncoding from, TQedEncoding to,
                        std::size_t* unrepresentable) {
    // Equal encodings return the bytes untouched, stray bytes included.
    if (from == to) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size();) {
        // Bytes == 1 tells a stray byte apart from a real U+FFFD, which takes three bytes in
        // UTF-8, so only the stray byte is reinterpreted.
        TQedChar c = DecodeChar(from, bytes.data() + i, bytes.size() - i);
        // A stray byte of a UTF-8 text was most likely meant as Windows-1252.
        if (c.Cp == kReplacementChar && c.Bytes == 1 && from == TQedEncoding::Utf8)
            c.Cp = Cp1252ToUnicode(static_cast<unsigned char>(bytes[i]));
        // Counted as in EncodeText: only for a Windows-1252 target and only when a counter is
        // passed, adding to its current value.
        if (unrepresentable && to == TQedEncoding::Windows1252 && UnicodeToCp1252(c.Cp) < 0)
            ++*unrepresentable;
        AppendEncoded(to, c.Cp, out);
        i += std::size_t(c.Bytes);
    }
    return out;
}

// Folding maps one way, to a lower-case representative, so two characters match when their folded
// forms are equal.
char32_t FoldCase(char32_t cp) {
    if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    // Latin-1 capitals 0xC0 to 0xDE shift by 32, except U+00D7, the multiplication sign.
    if (cp < 0x100) return cp >= 0xC0 && cp <= 0xDE && cp != 0xD7 ? cp + 32 : cp;
    // Most pairs have the upper case on the even code point: 0x100 folds to 0x101 and 0x101 stays.
    // In 0x139 to 0x148 and 0x179 to 0x17E the upper case is odd, so 0x139 folds to 0x13A. Three
    // code points map to a fixed letter, and three with no pair stay as they are.
    if (cp < 0x180) { // Latin Extended-A: mostly upper/lower pairs
        if (cp == 0x130) return 'i';
        if (cp == 0x178) return 0xFF;
        if (cp == 0x17F) return 's';
        const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (oddUpper) return cp % 2 ? cp + 1 : cp;
        if (cp == 0x131 || cp == 0x138 || cp == 0x149) return cp;
        return cp % 2 ? cp : cp + 1;
    }
    if (cp >= 0x370 && cp < 0x400) { // Greek
        // Capitals 0x391 to 0x3AB fold by 32 (0x391 to 0x3B1), leaving 0x3A2 out. 0x3C2 folds to
        // 0x3C3, so both sigma forms match. Accented capitals go to their lower forms: 0x388 to
        // 0x38A by 37 to 0x3AD to 0x3AF, and 0x38E and 0x38F by 63 to 0x3CD and 0x3CE.
        if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 32;
        if (cp == 0x3C2) return 0x3C3; // final sigma
        if (cp == 0x386) return 0x3AC;
        if (cp >= 0x388 && cp <= 0x38A) return cp + 37;
        if (cp == 0x38C) return 0x3CC;
        if (cp == 0x38E || cp == 0x38F) return cp + 63;
        return cp;
    }
    if (cp >= 0x400 && cp < 0x530) { // Cyrillic
        // 0x400 to 0x40F fold by 80 to 0x450 to 0x45F, and 0x410 to 0x42F fold by 32 to 0x430 to
        // 0x44F; lower forms up to 0x45F stay. From 0x460 letters come in pairs with the upper
        // case even, except 0x4C1 to 0x4CE, where it is odd; 0x4C0 maps to 0x4CF.
        if (cp < 0x410) return cp + 80;
        if (cp < 0x430) return cp + 32;
        if (cp < 0x460) return cp;
        if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) ||
            (cp >= 0x4D0 && cp <= 0x52F))
            return cp % 2 ? cp : cp + 1;
        if (cp == 0x4C0) return 0x4CF;
        if (cp >= 0x4C1 && cp <= 0x4CE) return cp % 2 ? cp + 1 : cp;
        return cp;
    }
    return cp;
}

} // namespace qed
