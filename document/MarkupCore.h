#pragma once
// The markup rules every insertion shares, on the editor's 8-bit text.

#include <string>

// With lowerCase on, tag and attribute names are lower-cased; text between tags, quoted
// attribute values and a "<!" that starts the text keep their case.
std::string ApplyTagCase(const std::string& text, bool lowerCase);
