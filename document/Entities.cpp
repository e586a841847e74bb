/*
 * Holds the fixed entity table and converts both ways between a character and its entity text.
 * EntityForCharacter and the named lookup in CharacterForEntity scan the table from first to last,
 * so the first entry for a code or a text wins. Numeric "&#N;" text never reaches the table; it is
 * parsed and checked with isTextCharacter instead.
 */
#include "document/Entities.h"

#include <charconv>

namespace {

// Blank and hyphen map to the non-breaking space and the soft hyphen: the table is read
// first to last, so these win over any later entry for the same code.
constexpr TEntityEntry kTable[kEntityCount] = {
    {60, "&lt;"},      {62, "&gt;"},      {38, "&amp;"},     {34, "&quot;"},    {32, "&nbsp;"},
    {45, "&shy;"},

    {224, "&agrave;"}, {225, "&aacute;"}, {226, "&acirc;"},  {227, "&atilde;"}, {228, "&auml;"},
    {229, "&aring;"},  {230, "&aelig;"},  {231, "&ccedil;"}, {232, "&egrave;"}, {233, "&eacute;"},
    {234, "&ecirc;"},  {235, "&euml;"},   {236, "&igrave;"}, {237, "&iacute;"}, {238, "&icirc;"},
    {239, "&iuml;"},   {240, "&eth;"},    {241, "&ntilde;"}, {242, "&ograve;"}, {243, "&oacute;"},
    {244, "&ocirc;"},  {245, "&otilde;"}, {246, "&ouml;"},   {248, "&oslash;"}, {249, "&ugrave;"},
    {250, "&uacute;"}, {251, "&ucirc;"},  {252, "&uuml;"},   {253, "&yacute;"}, {254, "&thorn;"},
    {255, "&yuml;"},

    {192, "&Agrave;"}, {193, "&Aacute;"}, {194, "&Acirc;"},  {195, "&Atilde;"}, {196, "&Auml;"},
    {197, "&Aring;"},  {198, "&AElig;"},  {199, "&Ccedil;"}, {200, "&Egrave;"}, {201, "&Eacute;"},
    {202, "&Ecirc;"},  {203, "&Euml;"},   {204, "&Igrave;"}, {205, "&Iacute;"}, {206, "&Icirc;"},
    {207, "&Iuml;"},   {208, "&ETH;"},    {209, "&Ntilde;"}, {210, "&Ograve;"}, {211, "&Oacute;"},
    {212, "&Ocirc;"},  {213, "&Otilde;"}, {214, "&Ouml;"},   {216, "&Oslash;"}, {217, "&Ugrave;"},
    {218, "&Uacute;"}, {219, "&Ucirc;"},  {220, "&Uuml;"},   {221, "&Yacute;"}, {222, "&THORN;"},
    {223, "&szlig;"},

    {247, "&#247;"},

    {161, "&#161;"},   {162, "&#162;"},   {163, "&#163;"},   {164, "&#164;"},   {165, "&#165;"},
    {166, "&#166;"},   {167, "&#167;"},   {168, "&#168;"},   {169, "&copy;"},   {170, "&#170;"},
    {171, "&#171;"},   {172, "&#172;"},   {173, "&#173;"},   {174, "&reg;"},    {175, "&#175;"},
    {176, "&#176;"},   {177, "&#177;"},   {178, "&#178;"},   {179, "&#179;"},   {180, "&#180;"},
    {181, "&#181;"},   {182, "&#182;"},   {183, "&#183;"},   {184, "&#184;"},   {185, "&#185;"},
    {186, "&#186;"},   {187, "&#187;"},   {188, "&#188;"},   {189, "&#189;"},   {190, "&#190;"},
    {191, "&#191;"},
};

// A code point a document may hold as a character: control characters and surrogates
// stand for nothing a page can show.
bool isTextCharacter(long long n) {
    // TAB is the one code point below 32 that passes; the rest of 0 to 31 and 127 to 159 fail, so
    // 0 is never a valid result and can mark failure in CharacterForEntity.
    if (n == 9) return true;
    if (n < 32 || (n >= 127 && n < 160)) return false;
    if (n >= 0xD800 && n <= 0xDFFF) return false;
    // Anything above U+10FFFF fails, including the very large values from_chars can still parse
    // into a long long.
    return n <= 0x10FFFF;
}

} // namespace

const TEntityEntry* EntityTable() {
    return kTable;
}

std::string EntityForCharacter(char32_t code) {
    // A linear scan where the first match returns: 233 gives "&eacute;", and a code in no entry
    // gives an empty string.
    for (const TEntityEntry& e : kTable)
        if (e.Code == code) return e.Text;
    return {};
}

char32_t CharacterForEntity(std::string_view text) {
    // Text starting with "&#" is settled here and never falls through to the table, so "&#x41;"
    // fails to parse at the 'x' and gives 0.
    if (text.size() >= 3 && text.substr(0, 2) == "&#" && text.back() == ';') {
        const std::string_view digits = text.substr(2, text.size() - 3);
        long long n = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // Rejects empty digits ("&#;"), trailing junk ("&#12a;") and values too large for a long
        // long. A leading minus parses, but the negative value then fails isTextCharacter.
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return 0;
        return isTextCharacter(n) ? char32_t(n) : 0;
    }
    // Named entities are compared whole and case-sensitively: "&Eacute;" gives 201, while
    // "&EACUTE;" gives 0.
    for (const TEntityEntry& e : kTable)
        if (text == e.Text) return e.Code;
    return 0;
}
