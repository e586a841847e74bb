#pragma once
// The character entity table: 100 pairs of a character (a Latin-1 code point, which is also
// its Windows-1252 byte) and its entity text. The conversions and the character palettes
// share it.

#include <string>
#include <string_view>

struct TEntityEntry {
    char32_t Code;
    const char* Text; // "&" ... ";", at most 8 characters
};

// The table in its fixed order.
const TEntityEntry* EntityTable();
inline constexpr int kEntityCount = 100;

// The entity text of the first entry with that character; empty when there is none.
std::string EntityForCharacter(char32_t code);

// The character an entity stands for; 0 when unknown. "&#N;" is the code point N in decimal
// when N is a character a document may hold (TAB, or from 32 on, no control, no surrogate);
// any other text is compared whole and case-sensitively with the table.
char32_t CharacterForEntity(std::string_view text);
