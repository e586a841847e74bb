/*
 * Converts colours held as 0x00BBGGRR values to and from their HTML text, and runs the colour
 * dialog. One table of sixteen names serves both directions: ColorToHTML prefers a name when the
 * setup manager asks for names, otherwise resolves a system colour and formats "#RRGGBB".
 * HTMLToColor tries a name first, then reads three hex pairs. ChooseColor reads the dialog's
 * sixteen custom colours from settings and writes them back only after OK.
 */
#include "app/HtmlColors.h"

#include "app/SetupManager.h"
#include "platform/Prompts.h"
#include "platform/SystemInfo.h"

#include <array>

using qed::RGBColor;
using qed::TQedColor;

namespace {

struct NamedEntry {
    const char* name;
    TQedColor color;
};

constexpr std::array<NamedEntry, 16> kNames = {{
    {"aqua", RGBColor(0x00, 0xFF, 0xFF)},
    {"black", RGBColor(0x00, 0x00, 0x00)},
    {"blue", RGBColor(0x00, 0x00, 0xFF)},
    {"fuchsia", RGBColor(0xFF, 0x00, 0xFF)},
    {"gray", RGBColor(0x80, 0x80, 0x80)},
    {"green", RGBColor(0x00, 0x80, 0x00)},
    {"lime", RGBColor(0x00, 0xFF, 0x00)},
    {"maroon", RGBColor(0x80, 0x00, 0x00)},
    {"navy", RGBColor(0x00, 0x00, 0x80)},
    {"olive", RGBColor(0x80, 0x80, 0x00)},
    {"purple", RGBColor(0x80, 0x00, 0x80)},
    {"red", RGBColor(0xFF, 0x00, 0x00)},
    {"silver", RGBColor(0xC0, 0xC0, 0xC0)},
    {"teal", RGBColor(0x00, 0x80, 0x80)},
    {"white", RGBColor(0xFF, 0xFF, 0xFF)},
    {"yellow", RGBColor(0xFF, 0xFF, 0x00)},
}};

// Two hexadecimal digits of text from index i (0-based), 0 when missing or not hexadecimal.
int hexPair(const QString& text, int i) {
    // Every character is checked before toInt, so a pair with any other character gives 0; for
    // "#1G8000" the pair "1G" gives 0. A pair past the end is empty, so toInt fails and gives 0.
    bool ok = false;
    const QString pair = text.mid(i, 2);
    for (QChar c : pair)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return 0;
    const int v = pair.toInt(&ok, 16);
    return ok ? v : 0;
}

TQedColor toColor(const QColor& c) {
    return RGBColor(c.red(), c.green(), c.blue());
}

QColor toQColor(TQedColor c) {
    return QColor(qed::RedOf(c), qed::GreenOf(c), qed::BlueOf(c));
}

const QString kCustomSection = QStringLiteral("CustomColors");

} // namespace

QString ColorName(TQedColor color) {
    for (const NamedEntry& e : kNames)
        if (e.color == color) return QString::fromLatin1(e.name);
    return {};
}

TQedColor NamedColor(const QString& name) {
    const QString lower = name.toLower();
    for (const NamedEntry& e : kNames)
        if (lower == QLatin1String(e.name)) return e.color;
    return qed::clBlack;
}

QString ColorToHTML(TQedColor color) {
    // SetupManager is null before the main window builds it and after FormDestroy; names are then
    // skipped and hex is written.
    if (SetupManager && SetupManager->UseColorNames()) {
        const QString name = ColorName(color);
        if (!name.isEmpty()) return name;
    }
    // The low byte selects the system colour, which is written as its current RGB value.
    if (qed::IsSystemColor(color))
        color = toColor(platform::systemInfo().systemColor(int(color & 0xFF)));
    return QString::asprintf("#%.2X%.2X%.2X", qed::RedOf(color), qed::GreenOf(color),
                             qed::BlueOf(color));
}

TQedColor HTMLToColor(const QString& text) {
    const TQedColor named = NamedColor(text);
    // An unknown name comes back as black, so "black" itself also falls through to the hex pairs;
    // "black" gives "la", "ck" and "", all 0, so the result is still black.
    if (named != qed::clBlack) return named;
    return RGBColor(std::uint8_t(hexPair(text, 1)), std::uint8_t(hexPair(text, 3)),
                    std::uint8_t(hexPair(text, 5)));
}

bool ChooseColor(TQedColor& color, QString& text) {
    text.clear();
    TSettingsStore store(SettingsKeyPath());
    // The dialog's custom colours: ColorA to ColorP, six hexadecimal digits BBGGRR each.
    QList<QColor> custom;
    // Each value must be exactly six hex digits; a missing or malformed entry becomes white.
    for (int i = 0; i < 16; ++i) {
        const QString key = QStringLiteral("Color") + QChar(u'A' + i);
        const QString hex = store.ReadString(kCustomSection, key, QString());
        bool ok = false;
        const uint bgr = hex.toUInt(&ok, 16);
        custom << (ok && hex.size() == 6 ? toQColor(TQedColor(bgr)) : QColor(Qt::white));
    }
    const std::optional<QColor> chosen = platform::prompts().chooseColor(custom);
    // On Cancel nothing is written back, and text stays empty from the clear above.
    if (!chosen) return false;
    color = toColor(*chosen);
    text = ColorToHTML(color);
    for (int i = 0; i < 16 && i < custom.size(); ++i)
        store.WriteString(kCustomSection, QStringLiteral("Color") + QChar(u'A' + i),
                          QString::asprintf("%06X", unsigned(toColor(custom[i]))));
    return true;
}
