#pragma once
// Intelligent tag insert: which lines match the search text and what a matching line becomes.
// Lines and texts are bytes in the document's encoding.

#include "editor/Encoding.h"

#include <optional>
#include <string>
#include <string_view>

// The values the dialog's radio buttons stand for.
enum class TIntelliMatch { StartingWith = 0, EndingWith = 1, Containing = 2 };
enum class TIntelliPlacement { StartOfLine = 0, EndOfLine = 1, Both = 2 };

struct TIntelliTagRule {
    TIntelliMatch Match = TIntelliMatch::Containing;
    TIntelliPlacement Placement = TIntelliPlacement::Both;
    std::string SearchFor;
    std::string FirstTag;
    std::string SecondTag; // written at the end of the line with Both only
    bool CaseSensitive = false;
};

// The line with its tags, exactly as typed, when it matches; nullopt when it does not. An
// empty search text matches no line. Without case sensitivity letters match in either case,
// whole characters compared (é matches É in UTF-8).
std::optional<std::string> TaggedLine(std::string_view line, const TIntelliTagRule& rule,
                                      qed::TQedEncoding encoding);
