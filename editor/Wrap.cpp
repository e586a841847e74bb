#include "editor/Wrap.h"

#include <cstring>

namespace qed {

namespace {

// How many characters from s fit before the tab-expanded width reaches width.
std::int32_t cutOffset(const char* text, std::int32_t len, std::int32_t s, std::int32_t width,
                       int tab, bool hasTab) {
    const std::int32_t left = len - s;
    if (!hasTab) return left < width ? left : width;
    std::int32_t col = 0;
    for (std::int32_t k = 0; k < left;) {
        col = advanceColumn(text[s + k], col, tab);
        ++k;
        if (col >= width) return k;
    }
    return left;
}

} // namespace

std::int32_t nextLineStart(const char* text, std::int32_t len, std::int32_t s, std::int32_t width,
                           int tab, bool hasTab) {
    const std::int32_t c = cutOffset(text, len, s, width, tab, hasTab);
    if (len - s <= c) return len;
    // Break at the nearest blank at or before the cut (the blank stays above), or just after
    // the nearest hyphen; without either, cut hard.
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
                   std::vector<std::uint16_t>& starts) {
    starts.assign(1, 0);
    if (wrapDisabled(width) || len == 0) return;
    const bool hasTab = std::memchr(text, '\t', std::size_t(len)) != nullptr;
    for (std::int32_t s = 0;;) {
        s = nextLineStart(text, len, s, width, tab, hasTab);
        if (s >= len) return;
        starts.push_back(std::uint16_t(s));
    }
}

std::int32_t columnOfOffset(const char* text, std::int32_t s, std::int32_t off, int tab) {
    // Without a TAB before it, a character's column is its position.
    const void* firstTab = off > 0 ? std::memchr(text + s, '\t', std::size_t(off)) : nullptr;
    if (!firstTab) return off + 1;
    const std::int32_t start = std::int32_t(static_cast<const char*>(firstTab) - (text + s));
    std::int32_t col = start;
    for (std::int32_t i = start; i < off; ++i)
        col = advanceColumn(text[s + i], col, tab);
    return col + 1;
}

std::int32_t offsetOfColumn(const char* text, std::int32_t s, std::int32_t lineLen,
                            std::int32_t col, int tab) {
    // Up to the first TAB, columns and positions are the same.
    const void* firstTab =
        lineLen > 0 ? std::memchr(text + s, '\t', std::size_t(lineLen)) : nullptr;
    const std::int32_t plain =
        firstTab ? std::int32_t(static_cast<const char*>(firstTab) - (text + s)) : lineLen;
    if (col <= plain) return col - 1;
    std::int32_t c = plain;
    for (std::int32_t i = plain; i < lineLen; ++i) {
        c = advanceColumn(text[s + i], c, tab);
        if (c >= col) return i;
    }
    return lineLen + (col - 1 - c);
}

} // namespace qed

namespace qed {

std::string ExpandTabs(const char* text, std::int32_t len, int tab) {
    std::string out;
    out.reserve(std::size_t(len));
    for (std::int32_t i = 0; i < len; ++i) {
        const std::int32_t col = std::int32_t(out.size());
        if (text[i] == '\t')
            out.append(std::size_t(advanceColumn('\t', col, tab) - col), ' ');
        else
            out += text[i];
    }
    return out;
}

} // namespace qed
