#pragma once
// Reading the attributes of a tag the user selected, so that a dialog can show them and write
// the tag back without losing what it does not edit.

#include <QString>
#include <vector>

struct TTagAttribute {
    QString Name;          // as written
    QString Value;         // without its quotes
    bool HasValue = false; // NAME=value, not a bare NAME
    QChar Quote;           // '"', '\'' or null for an unquoted value
};

struct TTagText {
    qsizetype Start = -1; // the "<", or -1 when the text holds none
    qsizetype End = 0;    // just after the closing ">" (the end of the text when it has none)
    QString Name;
    std::vector<TTagAttribute> Attributes;
    bool SelfClosing = false; // ends in "/>"
};

// The tag that starts at the first "<" at or after from (a text without one is read as the
// inside of a tag). Names are whole words found outside
// quoted values; values may be double-quoted, single-quoted or unquoted.
TTagText ParseTag(const QString& text, qsizetype from = 0);
// Where "<name" starts a tag in text (any case), or -1.
qsizetype FindTag(const QString& text, const QString& name);

// The value of the attribute called name (any case) in the tag text; empty when it has none.
QString ReadAttribute(const QString& tagText, const QString& name);
bool HasAttribute(const QString& tagText, const QString& name);

// A value the user typed, to stand between double quotes: a double quote in it cannot end it.
QString QuotedValue(const QString& value);

// The attribute as it was written: " NAME", " NAME=value", " NAME=\"value\"" or " NAME='value'".
QString WrittenAttribute(const TTagAttribute& a);
