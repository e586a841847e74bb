#pragma once
// Colours as HTML writes them ("#RRGGBB" or one of sixteen names), and the shared colour
// chooser. Colours are held as the settings hold them: 0x00BBGGRR.

#include "editor/Color.h"

#include <QString>

// "#FF8000", or the colour's name when UseColorNames is on and it has one.
QString ColorToHTML(qed::TQedColor color);
// A colour name, else "#RRGGBB" read from characters 2-3, 4-5 and 6-7 (0 where a pair is
// missing or not hexadecimal; the first character is skipped whatever it is).
qed::TQedColor HTMLToColor(const QString& text);
// The name of exactly this colour, or empty.
QString ColorName(qed::TQedColor color);
// The colour of a name (any letter case), black for an unknown name.
qed::TQedColor NamedColor(const QString& name);

// Asks for a colour with the colour dialog and its 16 custom colours (kept in the section
// CustomColors). On OK: color and text (ColorToHTML) are set and true is returned; on Cancel
// color is unchanged, text empty, and false is returned.
bool ChooseColor(qed::TQedColor& color, QString& text);
