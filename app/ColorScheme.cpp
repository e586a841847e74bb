/*
 * Provides the two fixed editor schemes and picks one for the application's palette, measuring
 * contrast through relative luminance. SchemeFor starts from the light or the dark scheme, chosen
 * by the window colour. It then takes the palette's base colour as the background only when normal
 * text and tags both stay readable on it.
 */
#include "app/ColorScheme.h"

#include <QGuiApplication>
#include <cmath>

using qed::RGBColor;

namespace {

// The least contrast of normal text on its background, as for readable body text.
constexpr double kReadable = 4.5;

// Each channel is linearised from its gamma-encoded value and then weighted, green most and blue
// least; white gives 1 and black gives 0.
double luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

const TEditorScheme& LightScheme() {
    // The program's colours of old: black text, blue tags, red entities, green values.
    static const TEditorScheme s{RGBColor(0xFF, 0xFF, 0xFF), RGBColor(0, 0, 0),
                                 RGBColor(0, 0, 0xFF),       RGBColor(0xFF, 0, 0),
                                 RGBColor(0, 0x80, 0),       RGBColor(0, 0, 0),
                                 RGBColor(0xD6, 0xE6, 0xFF)};
    return s;
}

const TEditorScheme& DarkScheme() {
    // The same hues, lightened to read on a dark ground.
    static const TEditorScheme s{RGBColor(0x1E, 0x1F, 0x22), RGBColor(0xDC, 0xDF, 0xE4),
                                 RGBColor(0x7A, 0xB8, 0xFF), RGBColor(0xFF, 0x8A, 0x80),
                                 RGBColor(0x85, 0xD8, 0x8A), RGBColor(0xFF, 0xFF, 0xFF),
                                 RGBColor(0x26, 0x4F, 0x78)};
    return s;
}

QColor PlainColor(qed::TQedColor c) {
    return QColor(qed::RedOf(c), qed::GreenOf(c), qed::BlueOf(c));
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21, and two
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

TEditorScheme SchemeFor(const QPalette& palette) {
    TEditorScheme s = IsDarkPalette(palette) ? DarkScheme() : LightScheme();
    const QColor base = palette.color(QPalette::Base);
    // Normal text needs a ratio of 4.5 and tags only 3; if either fails, the scheme keeps its own
    // background.
    if (ContrastRatio(base, PlainColor(s.normal)) >= kReadable &&
        ContrastRatio(base, PlainColor(s.tags)) >= 3.0)
        s.background = RGBColor(base.red(), base.green(), base.blue());
    return s;
}

TEditorScheme CurrentScheme() {
    // Without a GUI application there is no palette to read, so the light scheme is used.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return LightScheme();
    return SchemeFor(QGuiApplication::palette());
}
