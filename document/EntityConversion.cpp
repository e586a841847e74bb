/*
 * Finds entities and convertible characters in a paragraph's bytes, returning each as a byte span
 * from a start offset, and turns an entity into bytes of the document's encoding.
 */
#include "document/EntityConversion.h"

#include "document/Entities.h"

std::optional<TByteSpan> FindEntity(std::string_view text, std::size_t start) {
    std::optional<std::size_t> amp;
    for (std::size_t i = start; i < text.size(); ++i) {
        // A later "&" moves the start, so in "a&b&lt;" the span is [3,7), which is "&lt;".
        if (text[i] == '&')
            amp = i;
        else if (text[i] == ';' && amp)
            return TByteSpan{*amp, i + 1};
    }
    return std::nullopt;
}

std::optional<std::string> CharacterBytesForEntity(std::string_view entity, qed::TQedEncoding enc) {
    const char32_t code = CharacterForEntity(entity);
    if (code == 0) return std::nullopt;
    std::string bytes = qed::EncodeChar(enc, code);
    // Windows-1252 writes a character it has no byte for as "&#N;": not a conversion at all.
    if (enc == qed::TQedEncoding::Windows1252 && bytes.size() != 1) return std::nullopt;
    // Requiring fewer bytes than the entity makes every replacement shorten the line, and the
    // Entities to Characters loop relies on that to end.
    if (bytes.size() >= entity.size()) return std::nullopt;
    return bytes;
}

std::optional<TCandidate> NextCandidate(std::string_view text, std::size_t start,
                                        qed::TQedEncoding enc) {
    for (std::size_t i = start; i < text.size();) {
        const qed::TQedChar c = qed::DecodeChar(enc, text.data() + i, text.size() - i);
        const std::size_t next = i + std::size_t(c.Bytes);
        if (c.Cp >= 161 && c.Cp <= 255) return TCandidate{{i, next}, c.Cp};
        i = next;
    }
    return std::nullopt;
}
