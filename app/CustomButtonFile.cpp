/*
 * Turns the custom button file's bytes into records and back, and converts the stored texts' line
 * breaks between CR LF and LF. ParseCustomButtons calls readRecord once per record, passing one
 * shared position that moves only past a record read whole. Reading stops at the first damaged
 * record or at the button limit, so the records before it survive. SerializeCustomButtons writes
 * the same layout, so up to kMaxCustomButtons records with captions of at most 255 bytes parse
 * back unchanged.
 */
#include "app/CustomButtonFile.h"

#include <cstdint>

namespace {

// Little-endian: the loop starts from the byte at at + 3 and shifts each earlier byte in below it,
// so bytes 01 00 00 00 give 1. Callers check that four bytes remain.
std::int32_t readInt32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return static_cast<std::int32_t>(v);
}

// Least significant byte first, the order readInt32 expects.
void appendInt32(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One record from bytes at pos; on success pos moves past it. Error is set otherwise.
bool readRecord(std::string_view bytes, std::size_t& pos, TCustomButtonRecord& rec,
                std::string& error, std::size_t number) {
    // Used by the two length errors; running out of bytes inside a record has its own message.
    const std::string which = "Button " + std::to_string(number);
    // A copy of the position, so a record that fails leaves pos at its start.
    std::size_t at = pos;
    auto remaining = [&] { return bytes.size() - at; };
    // The caption block takes 256 bytes whatever its length byte says.
    if (remaining() < kCustomCaptionBlock) {
        error = "The file ends inside button " + std::to_string(number) + ".";
        return false;
    }
    // The length byte is at most 255 and the block holds 255 caption bytes after it, so the substr
    // stays inside the block; the padding spaces are not read.
    const std::size_t captionLength = static_cast<unsigned char>(bytes[at]);
    rec.Caption = std::string(bytes.substr(at + 1, captionLength));
    at += kCustomCaptionBlock;
    // The opening text, then the closing text: each a 4-byte length followed by that many bytes.
    for (std::string* text : {&rec.BeforeText, &rec.AfterText}) {
        if (remaining() < 4) {
            error = "The file ends inside button " + std::to_string(number) + ".";
            return false;
        }
        const std::int32_t length = readInt32(bytes, at);
        at += 4;
        // A length of -1 would become a huge size_t, so it is rejected before the size check
        // below.
        if (length < 0) {
            error = which + " has a negative text length (" + std::to_string(length) + ").";
            return false;
        }
        // A length of 1000000 with 20 bytes left fails here, before any string is built.
        if (std::size_t(length) > remaining()) {
            error = which + " has a text length (" + std::to_string(length) +
                    ") that runs past the end of the file.";
            return false;
        }
        *text = std::string(bytes.substr(at, std::size_t(length)));
        at += std::size_t(length);
    }
    pos = at;
    return true;
}

} // namespace

TCustomButtonFile ParseCustomButtons(std::string_view bytes) {
    TCustomButtonFile file;
    std::size_t pos = 0;
    // Empty input gives no records and no error.
    while (pos < bytes.size()) {
        // Checked before each read, so exactly 50 records read cleanly, while any byte after the
        // 50th reports too many buttons.
        if (file.Records.size() == kMaxCustomButtons) {
            file.Error =
                "The file holds more than " + std::to_string(kMaxCustomButtons) + " buttons.";
            break;
        }
        TCustomButtonRecord rec;
        // Records are numbered from 1 in messages; on failure readRecord has set the error.
        if (!readRecord(bytes, pos, rec, file.Error, file.Records.size() + 1)) break;
        file.Records.push_back(std::move(rec));
    }
    return file;
}

std::string SerializeCustomButtons(const std::vector<TCustomButtonRecord>& records) {
    std::string out;
    for (const TCustomButtonRecord& rec : records) {
        // Captions are cut at 255 bytes, so the length fits in the single byte below.
        const std::string_view caption = std::string_view(rec.Caption).substr(0, kCustomCaptionMax);
        out += static_cast<char>(caption.size());
        out += caption;
        // Pads with spaces so the block is always 256 bytes: a 3-byte caption gets 252 spaces.
        out.append(kCustomCaptionMax - caption.size(), ' ');
        for (const std::string* text : {&rec.BeforeText, &rec.AfterText}) {
            appendInt32(out, static_cast<std::int32_t>(text->size()));
            out += *text;
        }
    }
    return out;
}

// Drops a CR only when an LF follows, so "a\r\nb" becomes "a\nb" while a lone CR stays.
std::string TextForEditor(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (!(stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n'))
            out += stored[i];
    return out;
}

// Adds a CR only before an LF that lacks one, so "a\nb" becomes "a\r\nb" and "a\r\nb" stays as it
// is.
std::string TextFromEditor(std::string_view edited) {
    std::string out;
    out.reserve(edited.size() + edited.size() / 8);
    for (std::size_t i = 0; i < edited.size(); ++i) {
        if (edited[i] == '\n' && (i == 0 || edited[i - 1] != '\r')) out += '\r';
        out += edited[i];
    }
    return out;
}
