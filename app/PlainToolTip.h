#pragma once
// Tool tips shown as the plain text they are. Qt reads a tip that looks like markup as
// markup, so a hint naming a tag, such as "<HR>", would lose the tag and break the line.

class QWidget;

// From now on the widget's tool tip shows its text exactly as written.
void ShowToolTipAsPlainText(QWidget* widget);
