/*
 * Decides whether a line matches a rule and builds the tagged line. The line and the search text
 * are both decoded to code points, case-folded when the rule asks for it, and compared; only the
 * output is built from the original bytes.
 */
#include "document/IntelliTag.h"

namespace {

std::u32string comparable(std::string_view bytes, bool caseSensitive, qed::TQedEncoding e) {
    std::u32string text = qed::DecodeText(e, bytes);
    if (!caseSensitive)
        for (char32_t& c : text)
            c = qed::FoldCase(c);
    return text;
}

bool matches(const std::u32string& line, const std::u32string& p, TIntelliMatch match) {
    // The size check also keeps line.size() - p.size() below from wrapping around in the
    // ending-with case.
    if (p.empty() || p.size() > line.size()) return false;
    switch (match) {
    case TIntelliMatch::StartingWith:
        return line.compare(0, p.size(), p) == 0;
    case TIntelliMatch::EndingWith:
        // The end of the line, not the end of the first occurrence: "pie and pie" ends with
        // "pie".
        return line.compare(line.size() - p.size(), p.size(), p) == 0;
    case TIntelliMatch::Containing:
        return line.find(p) != std::u32string::npos;
    }
    return false;
}

} // namespace

std::optional<std::string> TaggedLine(std::string_view line, const TIntelliTagRule& rule,
                                      qed::TQedEncoding encoding) {
    if (!matches(comparable(line, rule.CaseSensitive, encoding),
                 comparable(rule.SearchFor, rule.CaseSensitive, encoding), rule.Match))
        return std::nullopt;
    switch (rule.Placement) {
    case TIntelliPlacement::StartOfLine:
        return rule.FirstTag + std::string(line);
    case TIntelliPlacement::EndOfLine:
        return std::string(line) + rule.FirstTag;
    case TIntelliPlacement::Both:
        break;
    }
    // Both reaches this line through the break. The tags are added as raw bytes, untouched by the
    // case folding.
    return rule.FirstTag + std::string(line) + rule.SecondTag;
}
