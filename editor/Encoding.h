#pragma once
// The one place where the engine turns a document's bytes into characters and back.
//
// The paragraph store holds bytes. A document is either UTF-8 (a valid multi-byte sequence is
// one character; every other byte is a character of its own, shown as a replacement mark and
// kept as it is) or Windows-1252 (one byte, one character). Everything that steps over
// characters, measures columns, paints, searches or takes typed text asks here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qed {

enum class TQedEncoding : std::uint8_t { Utf8, Windows1252 };

// What a file was found to be: its encoding, and whether it starts with a UTF-8 byte-order
// mark (which is kept in the text and written back as it was read).
struct TQedEncodingInfo {
    TQedEncoding Encoding = TQedEncoding::Utf8;
    bool Bom = false;
    bool operator==(const TQedEncodingInfo&) const = default;
};

// "UTF-8", "UTF-8 BOM" or "Windows-1252", as the status bar shows it.
const char* EncodingDisplayName(TQedEncodingInfo info);
// The name stored in the settings ("UTF-8", "Windows-1252"), and back; false for a name that
// is neither.
const char* EncodingSettingName(TQedEncoding e);
bool EncodingFromName(std::string_view name, TQedEncoding& out);

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr char32_t kReplacementChar = 0xFFFD;

// In this order: a UTF-8 byte-order mark; valid UTF-8 holding a multi-byte sequence; bytes
// that are not valid UTF-8 (Windows-1252); pure ASCII with a charset declared in a META tag
// within the first 1,024 bytes; else fallback. One pass over the bytes.
TQedEncodingInfo DetectEncoding(std::string_view bytes, TQedEncoding fallback);
// Steps at over valid UTF-8 up to n, stopping at the first bytes that are not a valid sequence
// (one cut short by n among them); true when it stepped over a character beyond ASCII.
bool SkipValidUtf8(const unsigned char* p, std::size_t n, std::size_t& at);
// The encoding a charset name stands for; false for one this editor does not handle.
bool EncodingForCharset(std::string_view charset, TQedEncoding& out);

// Length in bytes of the valid UTF-8 sequence at s (at most avail bytes), or 0 when the bytes
// there are not one (a lone byte that is then a character of its own).
int Utf8SequenceLength(const unsigned char* s, std::size_t avail);

// One character of text: its code point (U+FFFD for a byte that is not valid UTF-8 in a UTF-8
// text) and the number of bytes it takes.
struct TQedChar {
    char32_t Cp = 0;
    int Bytes = 1;
};
TQedChar DecodeChar(TQedEncoding e, const char* s, std::size_t avail);

// Byte offsets (0-based) of the next and previous character start, stepping over a whole
// character. Next of text.size() is text.size(); Prev of 0 is 0.
std::size_t NextCharStart(TQedEncoding e, std::string_view text, std::size_t at);
std::size_t PrevCharStart(TQedEncoding e, std::string_view text, std::size_t at);
// The start of the character holding byte at (at itself when it starts one).
std::size_t CharStartAt(TQedEncoding e, std::string_view text, std::size_t at);

// The places the caret may stand: a character and the combining marks that follow it are
// stepped over as one. Next of text.size() is text.size(); Prev of 0 is 0.
std::size_t NextCaretStop(TQedEncoding e, std::string_view text, std::size_t at);
std::size_t PrevCaretStop(TQedEncoding e, std::string_view text, std::size_t at);
// Whether the caret may stand at byte at: the text's ends, or the start of a character that
// is no combining mark. Looks at one character, however many marks stand around it.
bool IsCaretStop(TQedEncoding e, std::string_view text, std::size_t at);

// Display columns of a code point: 0 for combining marks and zero-width characters, 2 for
// East Asian wide characters and emoji, 1 otherwise.
int CharWidth(char32_t cp);

// A code point as the document stores it: UTF-8 bytes, or in Windows-1252 its byte or a
// numeric character reference "&#N;" when the code page has none.
std::string EncodeChar(TQedEncoding e, char32_t cp);
void AppendEncoded(TQedEncoding e, char32_t cp, std::string& out);
// Text decoded to code points, and code points encoded; characters a Windows-1252 text cannot
// hold are counted in unrepresentable when it is given.
std::u32string DecodeText(TQedEncoding e, std::string_view bytes);
std::string EncodeText(TQedEncoding e, std::u32string_view text,
                       std::size_t* unrepresentable = nullptr);
// Bytes of one encoding re-encoded in the other. Bytes that are not valid UTF-8 in UTF-8
// text become their Windows-1252 characters; characters Windows-1252 has no byte for become
// "&#N;" and are counted.
std::string ConvertText(std::string_view bytes, TQedEncoding from, TQedEncoding to,
                        std::size_t* unrepresentable = nullptr);

// The lower-case form used by searches that ignore case: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic letters fold; everything else stays.
char32_t FoldCase(char32_t cp);

} // namespace qed
