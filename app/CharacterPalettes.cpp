/*
 * Lays out character palette buttons on a grid, decides where a palette window goes and builds a
 * palette with one tool button per character code. CreateCharacterPalette places each button with
 * PaletteButtonRect and sizes the form with PaletteSize, so both follow the same grid.
 */
#include "app/CharacterPalettes.h"

#include "app/FloatingForm.h"
#include "document/Entities.h"

#include <QToolButton>

namespace {

constexpr int kGap = 2;
// Each button takes its size plus the gap: 16 + 2 = 18 pixels per column and per row.
constexpr int kStep = kPaletteButtonSize + kGap;

} // namespace

QRect PaletteButtonRect(int index) {
    const int top = TFloatingForm::kCaptionHeight + 4;
    // For example, index 9 is row 1, column 1, so x = 2 + 18 = 20 and y = top + 18.
    return {kGap + (index % kPaletteButtonsPerRow) * kStep,
            top + (index / kPaletteButtonsPerRow) * kStep, kPaletteButtonSize, kPaletteButtonSize};
}

QSize PaletteSize(int count) {
    const int width = kStep * kPaletteButtonsPerRow + kGap;
    // The width is 8 columns of 18 plus one gap, 146; the height reaches the last button's bottom
    // edge plus a 4-pixel margin.
    return {width, PaletteButtonRect(count - 1).bottom() + 1 + 4};
}

QPoint PalettePlace(QPoint stored, QSize size, QPoint defaultPlace, const QList<QRect>& screens) {
    if (stored.isNull()) return defaultPlace;
    // Only the caption strip is tested, because that is what the user drags, and any overlap with
    // a screen is enough.
    const QRect caption(stored, QSize(size.width(), TFloatingForm::kCaptionHeight));
    for (const QRect& screen : screens)
        if (screen.intersects(caption)) return stored;
    return defaultPlace;
}

QString PaletteText(char32_t code, bool useActualCharacters) {
    const QString character = QString::fromUcs4(&code, 1);
    if (useActualCharacters) return character;
    const std::string entity = EntityForCharacter(code);
    // A character with no entity falls back to the character itself.
    return entity.empty() ? character : QString::fromLatin1(entity);
}

TFloatingForm* CreateCharacterPalette(QWidget* owner, const QString& name, const QString& caption,
                                      char32_t first, char32_t last,
                                      const std::function<void(QAbstractButton*)>& click) {
    auto* palette = new TFloatingForm(owner);
    palette->setObjectName(name);
    palette->SetCaption(caption);
    QFont font = palette->font();
    font.setPixelSize(12);
    int index = 0;
    // index counts the buttons made, so the palette is sized to fit them.
    for (char32_t code = first; code <= last; ++code, ++index) {
        auto* b = new QToolButton(palette->ButtonPanel());
        b->setObjectName(QStringLiteral("CharButton%1").arg(unsigned(code)));
        b->setText(QString::fromUcs4(&code, 1));
        b->setFont(font);
        b->setFocusPolicy(Qt::NoFocus);
        // A blank or a soft hyphen shows no caption: the hint says what the button is.
        const std::string entity = EntityForCharacter(code);
        b->setToolTip(entity.empty() ? QStringLiteral("&#%1;").arg(unsigned(code))
                                     : QString::fromLatin1(entity));
        b->setGeometry(PaletteButtonRect(index));
        // Capturing b lets the one shared callback tell which button was clicked.
        QObject::connect(b, &QToolButton::clicked, palette, [b, click] { click(b); });
    }
    palette->resize(PaletteSize(index));
    return palette;
}
