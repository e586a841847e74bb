#pragma once
// The editor's colours when the user has not chosen their own: a light scheme for light
// desktops and a dark one for dark desktops, picked by the palette's window colour. Colours
// the user chose are stored settings and win over the scheme (see SetupManager).

#include "editor/Color.h"

#include <QColor>
#include <QPalette>

struct TEditorScheme {
    qed::TQedColor background;
    qed::TQedColor normal;
    qed::TQedColor tags;
    qed::TQedColor entities;
    qed::TQedColor quote;
    // Selected text keeps its tag, entity and value colours: the selection's ground suits
    // them as well as the plain selected text.
    qed::TQedColor selectionText;
    qed::TQedColor selectionBack;
};

const TEditorScheme& LightScheme();
const TEditorScheme& DarkScheme();

// Whether a palette is dark: its window colour is darker than mid-grey.
bool IsDarkPalette(const QPalette& palette);
// The scheme for a palette; the background is the palette's own base colour when normal text
// stays readable on it, else the scheme's.
TEditorScheme SchemeFor(const QPalette& palette);
// The scheme for the application's palette (the light one when there is no application).
TEditorScheme CurrentScheme();

// The contrast ratio of two colours as the web's accessibility rules measure it, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// A plain engine colour as a QColor (system colours are not plain).
QColor PlainColor(qed::TQedColor c);
