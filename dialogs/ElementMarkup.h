#pragma once
// The start tags of the element dialogs (rule, font, marquee, spacer, multiple columns),
// composed from their fields as plain values. An empty field writes no attribute.

#include <QString>
#include <QStringList>
#include <climits>

// The text of a number field as it is written: empty stays empty (nothing is written), a text
// that is no whole number counts as empty, and a number is held within min..max as a spin edit
// holds it.
QString SpinText(const QString& text, int min = INT_MIN, int max = INT_MAX);

struct THRFields {
    QString Align, Clear, Size, Width;
    bool NoShade = false;
};
// "<HR", ALIGN and CLEAR quoted, SIZE and WIDTH bare, " NOSHADE", ">".
QString HRTag(const THRFields& f);

struct TFontFields {
    QString Tag = QStringLiteral("FONT"); // or BASEFONT
    QString Size;                         // -7..7, or 1..7 when absolute; empty writes none
    bool Absolute = false;
    QString Color;
    QString Faces; // FaceText of the chosen faces
};
// A relative size is signed ("+2", "0", "-2"); an absolute one is its value.
QString FontStartTag(const TFontFields& f);
// The least size the font dialog's size field takes.
int FontSizeMinimum(bool absolute);
// The chosen faces, in list order, at most the first three, joined by "," without blanks.
QString FaceText(const QStringList& chosenInListOrder);

struct TMarqueeFields {
    QString Align, Behaviour, Direction, ScrollAmount, ScrollDelay, Loop, Height, Width, VSpace,
        HSpace, BgColor;
};
QString MarqueeStartTag(const TMarqueeFields& f);

struct TSpacerFields {
    QString Type, Size, Align, Width, Height;
};
QString SpacerTag(const TSpacerFields& f);

struct TMultiColFields {
    QString Cols, Gutter, Width;
};
QString MultiColStartTag(const TMultiColFields& f);
