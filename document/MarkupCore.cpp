#include "document/MarkupCore.h"

std::string ApplyTagCase(const std::string& text, bool lowerCase) {
    if (!lowerCase) return text;
    std::string out = text;
    bool inTag = false, lowering = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c == '<') {
            inTag = true;
            // A comment or declaration at the start of the text keeps its case.
            lowering = !(i == 0 && i + 1 < out.size() && out[i + 1] == '!');
        } else if (c == '>') {
            inTag = lowering = false;
        } else if (c == '"') {
            if (inTag && lowering)
                lowering = false; // a quoted value begins
            else if (inTag)
                lowering = true; // it ended
        }
        if (lowering && c >= 'A' && c <= 'Z') out[i] = char(c - 'A' + 'a');
    }
    return out;
}
