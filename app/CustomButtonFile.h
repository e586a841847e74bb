#pragma once
// The custom buttons file (CUSTOM.HTB): one record per button, in bar order, no header, no
// count, integers little-endian:
//   caption length L (1 byte), caption (255 bytes: L bytes, then spaces),
//   opening text length (4 bytes, signed), opening text,
//   closing text length (4 bytes, signed), closing text.
// Plain bytes in, plain bytes out: no file access and no window system here.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The bar holds at most this many buttons: more would not be read back.
inline constexpr std::size_t kMaxCustomButtons = 50;
inline constexpr std::size_t kCustomCaptionBlock = 256;
inline constexpr std::size_t kCustomCaptionMax = kCustomCaptionBlock - 1;

struct TCustomButtonRecord {
    std::string Caption;
    std::string BeforeText; // stored with CR LF line breaks
    std::string AfterText;
    bool operator==(const TCustomButtonRecord&) const = default;
};

struct TCustomButtonFile {
    std::vector<TCustomButtonRecord> Records; // every whole record before any damage
    std::string Error;                        // empty when the whole file was read
};

// Reads records until the end of the bytes. A record that does not fit in the bytes, or that
// holds a negative length, ends the reading with the records before it and an error; so does
// a record beyond the kMaxCustomButtons-th. Nothing is allocated beyond the bytes given.
TCustomButtonFile ParseCustomButtons(std::string_view bytes);

// The records as the file holds them; a caption longer than 255 bytes is cut to 255.
std::string SerializeCustomButtons(const std::vector<TCustomButtonRecord>& records);

// The file keeps line breaks as CR LF; the editing dialog works with LF.
std::string TextForEditor(std::string_view stored);
std::string TextFromEditor(std::string_view edited);
