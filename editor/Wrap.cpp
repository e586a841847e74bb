#include "editor/Wrap.h"

#include <cstdint>
#include <cstring>

namespace qed {

namespace {

// Length of the leading run of one-column single-byte characters: up to there, columns and
// offsets are the same.
std::int32_t plainPrefix(const char* text, std::int32_t len, TQedEncoding enc) {
    if (len <= 0) return 0;
    if (enc == TQedEncoding::Windows1252) {
        const void* tab = std::memchr(text, '\t', std::size_t(len));
        return tab ? std::int32_t(static_cast<const char*>(tab) - text) : len;
    }
    // Eight bytes at a time while none is a TAB or has its high bit set.
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    std::int32_t i = 0;
    for (; i + 8 <= len; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text + i, 8);
        const std::uint64_t t = w ^ (ones * '\t');
        if ((w & highs) || ((t - ones) & ~t & highs)) break;
    }
    while (i < len && text[i] != '\t' && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

bool isPlainText(const char* text, std::int32_t len, TQedEncoding enc) {
    return len <= 0 || plainPrefix(text, len, enc) == len;
}

TQedColumnStep stepColumn(const char* text, std::int32_t i, std::int32_t end, std::int32_t col,
                          int tab, TQedEncoding enc) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 || enc == TQedEncoding::Windows1252)
        return {i + 1, advanceColumn(char(c), col, tab)};
    const TQedChar ch = DecodeChar(enc, text + i, std::size_t(end - i));
    // A byte that is no character is shown as one replacement mark. Combining marks that
    // begin a line have no character to stand on: they take a column of their own, so that
    // the caret before them and the caret after them are apart.
    const int width = ch.Bytes == 1 ? 1 : CharWidth(ch.Cp);
    return {i + ch.Bytes, col + (width == 0 && i == 0 ? 1 : width)};
}

namespace {

// Offset of the first character from i on that is not a combining mark: a cut never separates
// a character from its marks.
std::int32_t skipMarks(const char* text, std::int32_t i, std::int32_t len, TQedEncoding enc) {
    if (enc != TQedEncoding::Utf8) return i;
    while (i < len && static_cast<unsigned char>(text[i]) >= 0x80) {
        const TQedChar ch = DecodeChar(enc, text + i, std::size_t(len - i));
        if (ch.Bytes == 1 || CharWidth(ch.Cp) != 0) break;
        i += ch.Bytes;
    }
    return i;
}

// How many bytes from s fit before the tab-expanded width reaches width; at least one whole
// character, so that every line holds something.
std::int32_t cutOffset(const char* text, std::int32_t len, std::int32_t s, std::int32_t width,
                       int tab, bool needsWalk, TQedEncoding enc) {
    const std::int32_t left = len - s;
    if (!needsWalk) return left < width ? left : width;
    std::int32_t col = 0;
    for (std::int32_t i = s; i < len;) {
        const TQedColumnStep st = stepColumn(text, i, len, col, tab, enc);
        // A wide character that would cross the edge goes to the next line.
        if (st.Col > width && i > s && text[i] != '\t') return i - s;
        if (st.Col >= width) return skipMarks(text, st.Next, len, enc) - s;
        i = st.Next;
        col = st.Col;
    }
    return left;
}

} // namespace

std::int32_t nextLineStart(const char* text, std::int32_t len, std::int32_t s, std::int32_t width,
                           int tab, bool needsWalk, TQedEncoding enc) {
    const std::int32_t c = cutOffset(text, len, s, width, tab, needsWalk, enc);
    if (len - s <= c) return len;
    // Break at the nearest blank at or before the cut (the blank stays above), or just after
    // the nearest hyphen; without either, cut hard. Blanks and hyphens are single bytes in
    // both encodings, so every break falls between characters.
    std::int32_t brk = s + c;
    for (std::int32_t i = s + c; i >= s; --i) {
        const char ch = text[i];
        if (isBlank(ch)) {
            brk = i;
            break;
        }
        if (ch == '-') {
            brk = i + 1;
            break;
        }
    }
    // Blanks at a break end the upper line; a line never begins with one.
    while (brk < len && isBlank(text[brk]))
        ++brk;
    return brk;
}

void wrapParagraph(const char* text, std::int32_t len, std::int32_t width, int tab,
                   std::vector<std::uint16_t>& starts, TQedEncoding enc) {
    starts.assign(1, 0);
    if (wrapDisabled(width) || len == 0) return;
    const bool needsWalk = !isPlainText(text, len, enc);
    for (std::int32_t s = 0;;) {
        s = nextLineStart(text, len, s, width, tab, needsWalk, enc);
        if (s >= len) return;
        starts.push_back(std::uint16_t(s));
    }
}

std::int32_t columnOfOffset(const char* text, std::int32_t s, std::int32_t off, int tab,
                            TQedEncoding enc) {
    const std::int32_t plain = plainPrefix(text + s, off, enc);
    if (plain >= off) return off + 1;
    std::int32_t col = plain;
    // The caller may not say where the line ends; off bounds every character looked at.
    for (std::int32_t i = plain; i < off;) {
        const TQedColumnStep st = stepColumn(text + s, i, off, col, tab, enc);
        i = st.Next;
        col = st.Col;
    }
    return col + 1;
}

std::int32_t offsetOfColumn(const char* text, std::int32_t s, std::int32_t lineLen,
                            std::int32_t col, int tab, TQedEncoding enc) {
    const std::int32_t plain = plainPrefix(text + s, lineLen, enc);
    if (col <= plain) return col - 1;
    std::int32_t c = plain;
    for (std::int32_t i = plain; i < lineLen;) {
        const TQedColumnStep st = stepColumn(text + s, i, lineLen, c, tab, enc);
        if (st.Col >= col) return i;
        i = skipMarks(text + s, st.Next, lineLen, enc);
        c = st.Col;
    }
    return lineLen + (col - 1 - c);
}

} // namespace qed

namespace qed {

std::string ExpandTabs(const char* text, std::int32_t len, int tab, TQedEncoding enc) {
    std::string out;
    out.reserve(std::size_t(len));
    std::int32_t col = 0;
    for (std::int32_t i = 0; i < len;) {
        const TQedColumnStep st = stepColumn(text, i, len, col, tab, enc);
        if (text[i] == '\t')
            out.append(std::size_t(st.Col - col), ' ');
        else
            out.append(text + i, std::size_t(st.Next - i));
        i = st.Next;
        col = st.Col;
    }
    return out;
}

} // namespace qed

namespace qed {

void ShownChars(const std::string& shown, TQedEncoding enc, std::vector<TQedShownChar>& out) {
    out.clear();
    const auto n = std::int32_t(shown.size());
    out.reserve(std::size_t(n));
    std::int32_t col = 0;
    for (std::int32_t i = 0; i < n;) {
        const TQedColumnStep st = stepColumn(shown.data(), i, n, col, 8, enc);
        out.push_back({i, st.Next - i, col + 1, st.Col - col});
        i = st.Next;
        col = st.Col;
    }
}

} // namespace qed
