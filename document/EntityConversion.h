#pragma once
// The steps of the entity conversions over one paragraph's bytes, in the document's encoding.

#include "editor/Encoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A run of bytes within a paragraph: [Begin, End).
struct TByteSpan {
    std::size_t Begin = 0;
    std::size_t End = 0;
    bool operator==(const TByteSpan&) const = default;
};

// The next entity at or after start: the first ";" that follows an "&" ends it, and the last
// "&" before that ";" begins it. nullopt when the rest holds no complete entity.
std::optional<TByteSpan> FindEntity(std::string_view text, std::size_t start);

// The bytes that stand for an entity in a text of that encoding; nullopt when the entity is
// unknown there (a character Windows-1252 has no byte for is unknown in such a text). The
// bytes are always shorter than the entity, so each replacement shortens the line.
std::optional<std::string> CharacterBytesForEntity(std::string_view entity, qed::TQedEncoding enc);

// A character that Characters to Entities offers to convert: one whose code is from 161 to
// 255 (the Latin-1 letters and signs), whole, as the encoding stores it.
struct TCandidate {
    TByteSpan Span;
    char32_t Code = 0;
};
std::optional<TCandidate> NextCandidate(std::string_view text, std::size_t start,
                                        qed::TQedEncoding enc);
