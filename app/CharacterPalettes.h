#pragma once
// The two character palettes: how their buttons are laid out, where a palette goes, and what a
// button inserts.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QAbstractButton;
class QWidget;
class TFloatingForm;

inline constexpr int kPaletteButtonSize = 16;
inline constexpr int kPaletteButtonsPerRow = 8;
// The Extended palette sits this far below the main window's top edge.
inline constexpr int kExtendedPaletteOffset = 125;

// The place of the button with that index (from 0) on the palette's button panel: rows of 8,
// 2 pixels apart, below the caption strip.
QRect PaletteButtonRect(int index);
// The palette that holds count buttons.
QSize PaletteSize(int count);

// Where a palette goes: the stored place, unless it is (0, 0), which means none was stored,
// or it leaves the palette's caption strip on no screen, where nobody could take hold of it.
QPoint PalettePlace(QPoint stored, QSize size, QPoint defaultPlace, const QList<QRect>& screens);

// What the button for a character (a Latin-1 code) inserts: the character itself when asked
// for, or when it has no entity; else its entity.
QString PaletteText(char32_t code, bool useActualCharacters);

// A hidden palette owned by owner, named name, with the caption and one button for each code
// from first to last; a button click calls click with the button.
TFloatingForm* CreateCharacterPalette(QWidget* owner, const QString& name, const QString& caption,
                                      char32_t first, char32_t last,
                                      const std::function<void(QAbstractButton*)>& click);
