#pragma once
// The editor's command codes and their names.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qed {

using TQedCommand = std::uint16_t;

enum : TQedCommand {
    ccNone,
    ccBack,
    ccBotOfPage,
    ccBotRightCell,
    ccCompleteDate,
    ccCompleteTime,
    ccCopy,
    ccCtrlChar,
    ccCut,
    ccDec,
    ccDel,
    ccDelBol,
    ccDelEol,
    ccDelLine,
    ccDelWord,
    ccDown,
    ccEnd,
    ccExtendDown,
    ccExtendEnd,
    ccExtendHome,
    ccExtendLeft,
    ccExtendPgDn,
    ccExtendPgUp,
    ccExtendRight,
    ccExtendUp,
    ccExtBotOfPage,
    ccExtFirstPage,
    ccExtLastPage,
    ccExtTopOfPage,
    ccExtWordLeft,
    ccExtWordRight,
    ccFirstPage,
    ccGotoMarker0,
    ccGotoMarker1,
    ccGotoMarker2,
    ccGotoMarker3,
    ccGotoMarker4,
    ccGotoMarker5,
    ccGotoMarker6,
    ccGotoMarker7,
    ccGotoMarker8,
    ccGotoMarker9,
    ccHome,
    ccInc,
    ccIns,
    ccLastPage,
    ccLeft,
    ccNewLine,
    ccNextPage,
    ccPageLeft,
    ccPageRight,
    ccPaste,
    ccPrevPage,
    ccRedo,
    ccRestore,
    ccRight,
    ccScrollDown,
    ccScrollUp,
    ccSetMarker0,
    ccSetMarker1,
    ccSetMarker2,
    ccSetMarker3,
    ccSetMarker4,
    ccSetMarker5,
    ccSetMarker6,
    ccSetMarker7,
    ccSetMarker8,
    ccSetMarker9,
    ccTab,
    ccTableEdit,
    ccTopLeftCell,
    ccTopOfPage,
    ccUndo,
    ccUp,
    ccWordLeft,
    ccWordRight,
    ccLastNamed = ccWordRight
};

// Codes that are not editor commands.
inline constexpr TQedCommand ccChar = 249;       // a typed character
inline constexpr TQedCommand ccNotCommand = 252; // translation: type the key as a character
inline constexpr TQedCommand ccSwallowed = 254;  // translation: a broken sequence's second key
inline constexpr TQedCommand ccWaitSecond = 255; // translation: first key of a sequence
inline constexpr TQedCommand ccUserFirst = 256;  // user commands from here on

// "ccLeft" for 46; empty for codes without a name.
std::string_view CommandName(TQedCommand code);
std::optional<TQedCommand> CommandByName(std::string_view name);

} // namespace qed
