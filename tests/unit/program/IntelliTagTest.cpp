// Which lines intelligent tag insert marks up, and how.

#include "document/IntelliTag.h"

#include <gtest/gtest.h>

namespace {

using qed::TQedEncoding;
constexpr auto M_Start = TIntelliMatch::StartingWith, M_End = TIntelliMatch::EndingWith,
               M_Contain = TIntelliMatch::Containing;
constexpr auto P_Start = TIntelliPlacement::StartOfLine, P_End = TIntelliPlacement::EndOfLine,
               P_Both = TIntelliPlacement::Both;
constexpr const char* kNoMatch = "(no match)";

} // namespace

TEST(IntelliTag, MatchesAndPlacesTagsAsTheRuleSays) {
    struct Case {
        const char* line;
        TIntelliMatch match;
        const char* search;
        bool caseSensitive;
        TIntelliPlacement place;
        const char *first, *second;
        TQedEncoding encoding;
        const char* result;
    } cases[] = {
        // Three lines, "app" contained, either case, an LI tag in front.
        {"Apples", M_Contain, "app", false, P_Both, "<LI>", "", TQedEncoding::Utf8, "<LI>Apples"},
        {"Pears", M_Contain, "app", false, P_Both, "<LI>", "", TQedEncoding::Utf8, kNoMatch},
        {"apple pie", M_Contain, "app", false, P_Both, "<LI>", "", TQedEncoding::Utf8,
         "<LI>apple pie"},
        // The same with case: only "apple pie".
        {"Apples", M_Contain, "app", true, P_Both, "<LI>", "", TQedEncoding::Utf8, kNoMatch},
        {"apple pie", M_Contain, "app", true, P_Both, "<LI>", "", TQedEncoding::Utf8,
         "<LI>apple pie"},
        // Ending with: the end of the line, wherever the text occurs first.
        {"apple pie", M_End, "pie", false, P_End, "<BR>", "", TQedEncoding::Utf8, "apple pie<BR>"},
        {"pie apple", M_End, "pie", false, P_End, "<BR>", "", TQedEncoding::Utf8, kNoMatch},
        {"pie and pie", M_End, "pie", false, P_End, "<BR>", "", TQedEncoding::Utf8,
         "pie and pie<BR>"},
        {"ie", M_End, "pie", false, P_End, "<BR>", "", TQedEncoding::Utf8, kNoMatch},
        // Starting with: at the first character only.
        {"apple pie", M_Start, "app", false, P_Start, "<P>", "", TQedEncoding::Utf8,
         "<P>apple pie"},
        {"an apple", M_Start, "app", false, P_Start, "<P>", "", TQedEncoding::Utf8, kNoMatch},
        // An empty search text matches nothing.
        {"apple", M_Contain, "", false, P_Both, "<B>", "</B>", TQedEncoding::Utf8, kNoMatch},
        {"apple", M_Start, "", false, P_Both, "<B>", "</B>", TQedEncoding::Utf8, kNoMatch},
        {"", M_End, "", false, P_Both, "<B>", "</B>", TQedEncoding::Utf8, kNoMatch},
        // Both tags around a line that starts with a TAB; tags go in as typed.
        {"\tapple", M_Contain, "apple", false, P_Both, "<B>", "</B>", TQedEncoding::Utf8,
         "<B>\tapple</B>"},
        {"apple", M_Contain, "APPLE", false, P_Both, "<b>", "</b>", TQedEncoding::Utf8,
         "<b>apple</b>"},
        // The second tag belongs to "both" only.
        {"apple", M_Contain, "apple", false, P_Start, "<B>", "</B>", TQedEncoding::Utf8,
         "<B>apple"},
        {"apple", M_Contain, "apple", false, P_End, "<B>", "</B>", TQedEncoding::Utf8, "apple<B>"},
        // Whole characters in either case, in each encoding; other bytes kept as they are.
        {"caf\xC3\xA9 apple", M_Start, "CAF\xC3\x89", false, P_Both, "<I>", "</I>",
         TQedEncoding::Utf8, "<I>caf\xC3\xA9 apple</I>"},
        {"caf\xC3\xA9 apple", M_Start, "CAF\xC3\x89", true, P_Both, "<I>", "</I>",
         TQedEncoding::Utf8, kNoMatch},
        {"caf\xE9", M_End, "CAF\xC9", false, P_Both, "<I>", "</I>", TQedEncoding::Windows1252,
         "<I>caf\xE9</I>"},
        {"\xFF\xC3 apple", M_End, "Apple", false, P_Both, "<I>", "</I>", TQedEncoding::Utf8,
         "<I>\xFF\xC3 apple</I>"},
    };
    for (const Case& c : cases) {
        TIntelliTagRule rule;
        rule.Match = c.match;
        rule.Placement = c.place;
        rule.SearchFor = c.search;
        rule.FirstTag = c.first;
        rule.SecondTag = c.second;
        rule.CaseSensitive = c.caseSensitive;
        const std::optional<std::string> tagged = TaggedLine(c.line, rule, c.encoding);
        EXPECT_EQ(tagged.value_or(kNoMatch), c.result)
            << c.line << " / " << c.search << (c.caseSensitive ? " (case)" : "");
    }
}
