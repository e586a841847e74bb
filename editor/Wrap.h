#pragma once
// Cutting a paragraph into display lines, and mapping between character positions and display
// columns. All offsets here are 0-based; columns are counted from the start of a display line.

#include "editor/Encoding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qed {

inline constexpr std::int32_t kMaxInt32 = 2147483647;

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Width one character adds at display column col (0-based) with tab size tab.
inline std::int32_t advanceColumn(char c, std::int32_t col, int tab) {
    return (c == '\t' && tab > 0) ? (col / tab + 1) * tab : col + 1;
}

// True when every byte of text is one character one column wide: no TAB, and in UTF-8 no byte
// of a multi-byte character. Such text needs no walk to map columns.
bool isPlainText(const char* text, std::int32_t len, TQedEncoding enc);

// One character at text[i] (text ends at end): where the next one starts, and the display
// column (0-based) after it when it starts at column col.
struct TQedColumnStep {
    std::int32_t Next;
    std::int32_t Col;
};
TQedColumnStep stepColumn(const char* text, std::int32_t i, std::int32_t end, std::int32_t col,
                          int tab, TQedEncoding enc);

// True when a paragraph is never cut into several lines at wrap width w.
inline bool wrapDisabled(std::int32_t w) {
    return w <= 0 || w == kMaxInt32;
}

// Offsets are in bytes; a line is never cut inside a character, nor between a character and
// the combining marks that follow it. enc says what the bytes are.

// The line starts of a whole paragraph of len characters, line 1's 0 included.
void wrapParagraph(const char* text, std::int32_t len, std::int32_t width, int tab,
                   std::vector<std::uint16_t>& starts,
                   TQedEncoding enc = TQedEncoding::Windows1252);

// The start of the display line after the one that starts at s, or len when the rest of the
// text fits on the line. needsWalk: the paragraph is not isPlainText.
std::int32_t nextLineStart(const char* text, std::int32_t len, std::int32_t s, std::int32_t width,
                           int tab, bool needsWalk, TQedEncoding enc = TQedEncoding::Windows1252);

// Display column (1-based) of character offset off within a display line of text starting at s.
std::int32_t columnOfOffset(const char* text, std::int32_t s, std::int32_t off, int tab,
                            TQedEncoding enc = TQedEncoding::Windows1252);

// Character offset (from s) for display column col (1-based) on a line of lineLen characters
// starting at s: the start of the first character whose display end reaches col; past the
// line's end each further column is one more character.
std::int32_t offsetOfColumn(const char* text, std::int32_t s, std::int32_t lineLen,
                            std::int32_t col, int tab,
                            TQedEncoding enc = TQedEncoding::Windows1252);

} // namespace qed

namespace qed {

// One character of a display line as painted: where its bytes are in the expanded line, the
// display column (1-based) it starts at and how many columns it takes (0 for a combining mark).
struct TQedShownChar {
    std::int32_t Byte, Bytes, Col, Width;
};
// The characters of an expanded display line (ExpandTabs: no TAB left in it).
void ShownChars(const std::string& shown, TQedEncoding enc, std::vector<TQedShownChar>& out);

// A display line as it shows: each TAB widened with spaces to the next tab stop.
std::string ExpandTabs(const char* text, std::int32_t len, int tab,
                       TQedEncoding enc = TQedEncoding::Windows1252);

} // namespace qed
