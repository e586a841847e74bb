/*
 * Parses one tag's name and attributes in a single left-to-right scan, keeping each value with its
 * quote so WrittenAttribute can give it back as written. ReadAttribute and HasAttribute parse
 * their text afresh on each call and look names up case-insensitively, the first match winning.
 * FindTag locates whole tag names, and QuotedValue escapes double quotes for writing.
 */
#include "dialogs/TagAttributes.h"

namespace {

bool isBlank(QChar c) {
    return c.isSpace();
}

const TTagAttribute* findAttribute(const TTagText& tag, const QString& name) {
    for (const TTagAttribute& a : tag.Attributes)
        if (a.Name.compare(name, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

} // namespace

TTagText ParseTag(const QString& text, qsizetype from) {
    TTagText tag;
    const qsizetype n = text.size();
    // A from past the end finds no "<" and parses from there, giving an empty tag.
    qsizetype i = text.indexOf(u'<', from);
    // Without a "<" the text is read as the inside of a tag: its first word is the name.
    if (i >= 0)
        tag.Start = i++;
    else
        i = from;
    while (i < n && isBlank(text[i]))
        ++i;
    auto atClose = [&](qsizetype k) {
        // The end of the text counts as a close, so an unfinished tag still ends its name.
        return k >= n || text[k] == u'>' || (text[k] == u'/' && k + 1 < n && text[k + 1] == u'>');
    };
    const qsizetype nameStart = i;
    while (i < n && !isBlank(text[i]) && !atClose(i))
        ++i;
    tag.Name = text.mid(nameStart, i - nameStart);
    for (;;) {
        while (i < n && isBlank(text[i]))
            ++i;
        if (i >= n) break;
        if (text[i] == u'>') {
            ++i;
            break;
        }
        if (atClose(i)) {
            tag.SelfClosing = true;
            i += 2;
            break;
        }
        TTagAttribute a;
        const qsizetype start = i;
        while (i < n && !isBlank(text[i]) && text[i] != u'=' && !atClose(i))
            ++i;
        // Only an "=" can stop the name scan at once here, and it is stepped over.
        if (i == start) { // a stray "=" or quote: step over it
            ++i;
            continue;
        }
        a.Name = text.mid(start, i - start);
        // Looking ahead with k lets blanks stand around "=": NAME = "x" has the value x, while a
        // bare NAME leaves i at its end.
        qsizetype k = i;
        while (k < n && isBlank(text[k]))
            ++k;
        if (k < n && text[k] == u'=') {
            i = k + 1;
            while (i < n && isBlank(text[i]))
                ++i;
            a.HasValue = true;
            if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
                a.Quote = text[i];
                // An unclosed quote takes the rest of the text as the value and ends the tag at
                // the text's end.
                const qsizetype close = text.indexOf(a.Quote, i + 1);
                const qsizetype end = close < 0 ? n : close;
                a.Value = text.mid(i + 1, end - i - 1);
                i = close < 0 ? n : close + 1;
            } else {
                const qsizetype vStart = i;
                // An unquoted value stops only at a blank or ">": in <BR X=1/> it is "1/", and the
                // tag is not marked self-closing.
                while (i < n && !isBlank(text[i]) && text[i] != u'>')
                    ++i;
                a.Value = text.mid(vStart, i - vStart);
            }
        }
        tag.Attributes.push_back(a);
    }
    tag.End = i;
    return tag;
}

qsizetype FindTag(const QString& text, const QString& name) {
    const QString start = u'<' + name;
    for (qsizetype at = text.indexOf(start, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(start, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + start.size();
        // A following blank, ">", "/" or the text's end makes it a whole name, so looking for A
        // skips <ABBR.
        if (after >= text.size() || isBlank(text[after]) || text[after] == u'>' ||
            text[after] == u'/')
            return at;
    }
    return -1;
}

QString ReadAttribute(const QString& tagText, const QString& name) {
    const TTagText tag = ParseTag(tagText);
    const TTagAttribute* a = findAttribute(tag, name);
    return a ? a->Value : QString();
}

bool HasAttribute(const QString& tagText, const QString& name) {
    return findAttribute(ParseTag(tagText), name) != nullptr;
}

QString QuotedValue(const QString& value) {
    QString out = value;
    // say "hi" becomes "say &quot;hi&quot;" within double quotes.
    return u'"' + out.replace(u'"', QStringLiteral("&quot;")) + u'"';
}

QString WrittenAttribute(const TTagAttribute& a) {
    QString out = u' ' + a.Name;
    if (!a.HasValue) return out;
    out += u'=';
    if (a.Quote.isNull()) return out + a.Value;
    return out + a.Quote + a.Value + a.Quote;
}
