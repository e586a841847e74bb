/*
 * Maps command codes to their names and back through one table whose index is the code, so entry i
 * names code i. CommandName reads the table directly, and CommandByName scans it. Codes above
 * ccLastNamed, such as ccChar or user commands, have no entry.
 */
#include "editor/Commands.h"

#include <array>

namespace qed {

namespace {

// The order must follow the enum in Commands.h exactly: inserting or dropping one name shifts the
// name of every later code.
constexpr std::array<std::string_view, ccLastNamed + 1> kNames = {
    "ccNone",         "ccBack",         "ccBotOfPage",   "ccBotRightCell", "ccCompleteDate",
    "ccCompleteTime", "ccCopy",         "ccCtrlChar",    "ccCut",          "ccDec",
    "ccDel",          "ccDelBol",       "ccDelEol",      "ccDelLine",      "ccDelWord",
    "ccDown",         "ccEnd",          "ccExtendDown",  "ccExtendEnd",    "ccExtendHome",
    "ccExtendLeft",   "ccExtendPgDn",   "ccExtendPgUp",  "ccExtendRight",  "ccExtendUp",
    "ccExtBotOfPage", "ccExtFirstPage", "ccExtLastPage", "ccExtTopOfPage", "ccExtWordLeft",
    "ccExtWordRight", "ccFirstPage",    "ccGotoMarker0", "ccGotoMarker1",  "ccGotoMarker2",
    "ccGotoMarker3",  "ccGotoMarker4",  "ccGotoMarker5", "ccGotoMarker6",  "ccGotoMarker7",
    "ccGotoMarker8",  "ccGotoMarker9",  "ccHome",        "ccInc",          "ccIns",
    "ccLastPage",     "ccLeft",         "ccNewLine",     "ccNextPage",     "ccPageLeft",
    "ccPageRight",    "ccPaste",        "ccPrevPage",    "ccRedo",         "ccRestore",
    "ccRight",        "ccScrollDown",   "ccScrollUp",    "ccSetMarker0",   "ccSetMarker1",
    "ccSetMarker2",   "ccSetMarker3",   "ccSetMarker4",  "ccSetMarker5",   "ccSetMarker6",
    "ccSetMarker7",   "ccSetMarker8",   "ccSetMarker9",  "ccTab",          "ccTableEdit",
    "ccTopLeftCell",  "ccTopOfPage",    "ccUndo",        "ccUp",           "ccWordLeft",
    "ccWordRight"};

} // namespace

std::string_view CommandName(TQedCommand code) {
    // Codes past the table, e.g. ccChar (249) or a user command from 256 on, give an empty view.
    return code < kNames.size() ? kNames[code] : std::string_view{};
}

// A linear scan with an exact, case-sensitive comparison, so "ccleft" finds nothing while "ccLeft"
// gives 46.
std::optional<TQedCommand> CommandByName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return TQedCommand(i);
    return std::nullopt;
}

} // namespace qed
