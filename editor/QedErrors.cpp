/*
 * Turns an engine error code into the message that EEditorError carries; each of the six codes
 * from 263 to 268 has its own fixed text.
 */
#include "editor/QedErrors.h"

namespace qed {

const char* ErrorMessage(ErrorCode code) {
    switch (code) {
    case kErrNoMemory:
        return "insufficient memory for requested operation";
    case kErrRegionTooLarge:
        return "Region is too large (> 64K)";
    case kErrTooManyParas:
        return "Current operation will exceed the maximum number of allowed paragraphs";
    case kErrCannotJoin:
        return "Cannot join paragraphs. New paragraph size exceeds maximum paragraph size";
    case kErrTextTooLarge:
        return "Current operation will exceed the maximum editor text size";
    case kErrParaTooLarge:
        return "Current operation will exceed the maximum paragraph size";
    // kOk and every code not listed, such as 0 or 269, get this generic text.
    default:
        return "Unknown Error condition";
    }
}

} // namespace qed
