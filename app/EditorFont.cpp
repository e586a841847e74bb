/*
 * Keeps the editor font in the settings section "Font", with the size stored as a negative pixel
 * height at the screen's logical dots per inch. StoredEditorFont turns the stored values back into
 * a font to preset the fixed-pitch font dialog. EditorFont1Click stores the user's choice and
 * applies it only to the active document.
 */
#include "app/EditorFont.h"

#include "app/Settings.h"
#include "document/ChildWin.h"
#include "platform/Prompts.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

const QString kFont = QStringLiteral("Font");

double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 dpi is used.
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

double FontPointsFromHeight(int height, double dpi) {
    // At 96 dpi a stored -16 gives 16 * 72 / 96 = 12 points; a positive value is already points.
    return height < 0 ? -height * 72.0 / dpi : double(height);
}

int FontHeightFromPoints(double points, double dpi) {
    // 12 points at 96 dpi gives -16. A size that rounds below one pixel is stored as -1.
    return -std::max(1, int(std::lround(points * dpi / 72.0)));
}

QFont StoredEditorFont(double dpi) {
    const TSettingsStore store(SettingsKeyPath());
    QFont font(store.ReadString(kFont, "Name", "Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // The default -12 is 9 points at 96 dpi.
    font.setPointSizeF(FontPointsFromHeight(store.ReadInteger(kFont, "Size", -12), dpi));
    font.setBold(store.ReadBool(kFont, "Bold", false));
    font.setItalic(store.ReadBool(kFont, "Italic", false));
    return font;
}

void EditorFont1Click(TMDIChild* activeDocument) {
    const double dpi = screenDpi();
    const std::optional<QFont> chosen = platform::prompts().chooseFixedFont(StoredEditorFont(dpi));
    if (!chosen) return;
    // A font given in pixels (pointSizeF -1) keeps its pixel height.
    const int height = chosen->pointSizeF() > 0 ? FontHeightFromPoints(chosen->pointSizeF(), dpi)
                                                : -std::max(chosen->pixelSize(), 1);
    TSettingsStore store(SettingsKeyPath());
    store.WriteString(kFont, "Name", chosen->family());
    store.WriteInteger(kFont, "Size", height);
    store.WriteBool(kFont, "Bold", chosen->bold());
    store.WriteBool(kFont, "Italic", chosen->italic());
    // Other open documents keep their font until they read it again.
    if (activeDocument) activeDocument->ApplyEditorFont();
}
