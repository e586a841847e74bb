#pragma once
// Options > Editor Font: the editor font kept in the settings section "Font", chosen with the
// fixed-pitch font dialog. Sizes are stored as a character height in pixels, negative.

#include <QFont>

class TMDIChild;

// A stored height (negative: pixels; positive: points) in points, and a size in points as the
// stored negative pixel height, at the screen's logical dots per inch.
double FontPointsFromHeight(int height, double dpi);
int FontHeightFromPoints(double points, double dpi);

// The stored editor font as the font dialog is preset to it.
QFont StoredEditorFont(double dpi);

// Asks for the font; on OK stores it and gives it to the active document's editor (null: none).
// Other open windows keep their font; windows opened later read it from the store.
void EditorFont1Click(TMDIChild* activeDocument);
