/*
 * Byte-level helpers for the transformation commands: tag stripping, finding paragraph ends from a
 * list of lengths, and the outline text.
 */
#include "document/TextTransforms.h"

std::string StripTags(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    bool inTag = false;
    for (char c : bytes) {
        // "<" is tested before output and ">" after it, so both brackets are dropped. For example,
        // "a<b>c" becomes "ac".
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    return out;
}

std::vector<std::int32_t> ParagraphEnds(const std::vector<std::int32_t>& lengths,
                                        std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> ends;
    const auto length = [&](std::int32_t para) { return lengths[std::size_t(para - 1)]; };
    for (std::int32_t para = first; para < last && para < std::int32_t(lengths.size()); ++para)
        if (length(para) > 0 && length(para + 1) == 0) ends.push_back(para);
    return ends;
}

const char* const kDocumentOutline = "<HTML>\n<HEAD>\n\n</HEAD>\n\n<BODY>\n\n</BODY>\n</HTML>";
