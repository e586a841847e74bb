#pragma once
// Colours as the engine stores them: 0x00BBGGRR for a plain colour, or one of the desktop's
// own colours (high bit set, the low byte naming which) that the widget resolves when painting.

#include <cstdint>

namespace qed {

using TQedColor = std::uint32_t;

inline constexpr TQedColor kSystemColorFlag = 0x80000000u;

inline constexpr TQedColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return TQedColor(r) | TQedColor(g) << 8 | TQedColor(b) << 16;
}
inline constexpr bool IsSystemColor(TQedColor c) {
    return (c & kSystemColorFlag) != 0;
}
inline constexpr std::uint8_t RedOf(TQedColor c) {
    return c & 0xFF;
}
inline constexpr std::uint8_t GreenOf(TQedColor c) {
    return (c >> 8) & 0xFF;
}
inline constexpr std::uint8_t BlueOf(TQedColor c) {
    return (c >> 16) & 0xFF;
}

inline constexpr TQedColor clBlack = RGBColor(0, 0, 0);
inline constexpr TQedColor clMaroon = RGBColor(0x80, 0, 0);
inline constexpr TQedColor clGreen = RGBColor(0, 0x80, 0);
inline constexpr TQedColor clOlive = RGBColor(0x80, 0x80, 0);
inline constexpr TQedColor clNavy = RGBColor(0, 0, 0x80);
inline constexpr TQedColor clPurple = RGBColor(0x80, 0, 0x80);
inline constexpr TQedColor clTeal = RGBColor(0, 0x80, 0x80);
inline constexpr TQedColor clGray = RGBColor(0x80, 0x80, 0x80);
inline constexpr TQedColor clSilver = RGBColor(0xC0, 0xC0, 0xC0);
inline constexpr TQedColor clRed = RGBColor(0xFF, 0, 0);
inline constexpr TQedColor clLime = RGBColor(0, 0xFF, 0);
inline constexpr TQedColor clYellow = RGBColor(0xFF, 0xFF, 0);
inline constexpr TQedColor clBlue = RGBColor(0, 0, 0xFF);
inline constexpr TQedColor clFuchsia = RGBColor(0xFF, 0, 0xFF);
inline constexpr TQedColor clAqua = RGBColor(0, 0xFF, 0xFF);
inline constexpr TQedColor clWhite = RGBColor(0xFF, 0xFF, 0xFF);

// The desktop's colours, by the indexes the stored settings use.
inline constexpr TQedColor clWindow = kSystemColorFlag | 5;
inline constexpr TQedColor clWindowText = kSystemColorFlag | 8;
inline constexpr TQedColor clHighlight = kSystemColorFlag | 13;
inline constexpr TQedColor clHighlightText = kSystemColorFlag | 14;
inline constexpr TQedColor clBtnFace = kSystemColorFlag | 15;
inline constexpr TQedColor clGrayText = kSystemColorFlag | 17;

} // namespace qed
