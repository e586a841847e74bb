#pragma once
// The engine's 16-bit error codes and their messages.

#include <cstdint>

namespace qed {

using ErrorCode = std::uint16_t;

inline constexpr ErrorCode kOk = 0;
inline constexpr ErrorCode kErrNoMemory = 263;
inline constexpr ErrorCode kErrRegionTooLarge = 264;
inline constexpr ErrorCode kErrTooManyParas = 265;
inline constexpr ErrorCode kErrCannotJoin = 266;
inline constexpr ErrorCode kErrTextTooLarge = 267;
inline constexpr ErrorCode kErrParaTooLarge = 268;

// The message shown for a code; "Unknown Error condition" for any code it does not know.
const char* ErrorMessage(ErrorCode code);

} // namespace qed
