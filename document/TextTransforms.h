#pragma once
// Whole-text reworkings of the document window's Edit and Structure menus, on the editor's bytes.
// The markup characters "<" and ">" are single bytes in every encoding a document may have, so
// these work on the bytes as they are.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every run from "<" through the next ">" dropped, both included; a "<" without a later ">"
// drops the rest. Everything else, line ends included, is kept.
std::string StripTags(std::string_view bytes);

// The paragraphs from first to last - 1 that end a paragraph of text: not empty, followed by an
// empty one. lengths[k] is the length of paragraph k + 1.
std::vector<std::int32_t> ParagraphEnds(const std::vector<std::int32_t>& lengths,
                                        std::int32_t first, std::int32_t last);

// The document skeleton Standard Document Outline inserts, lines joined by line feeds.
extern const char* const kDocumentOutline;
