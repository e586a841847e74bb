#pragma once
// Reading the attributes of a tag the user selected, so that a dialog can show them and write
// the tag back without losing what it does not edit.

#include <QString>
#include <string_view>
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

namespace tagtext {
inline char16_t unit(QChar c) {
    return c.unicode();
}
inline char16_t unit(char c) {
    return char16_t(static_cast<unsigned char>(c));
}
inline bool blank(QChar c) {
    return c.isSpace();
}
inline bool blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
} // namespace tagtext

// Just after the ">" that closes the tag starting at at, in a QString or in a document's bytes
// (any ASCII-compatible encoding). A quote opens a value only after "=", so an apostrophe in a
// word does not hide the end; a value whose quote never closes gives the first ">" instead.
template <class Text>
std::size_t TagEndAt(const Text& text, std::size_t at) {
    char16_t quote = 0;
    char16_t previous = 0; // the last character that was not a blank
    const auto n = std::size_t(text.size());
    for (std::size_t i = at + 1; i < n; ++i) {
        const char16_t c = tagtext::unit(text[qsizetype(i)]);
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if ((c == u'"' || c == u'\'') && previous == u'=')
            quote = c;
        else if (c == u'>')
            return i + 1;
        if (!tagtext::blank(text[qsizetype(i)])) previous = c;
    }
    for (std::size_t i = at; i < n; ++i)
        if (tagtext::unit(text[qsizetype(i)]) == u'>') return i + 1;
    return n;
}
