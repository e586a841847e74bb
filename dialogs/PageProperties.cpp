/*
 * Reads a page's head text and BODY start tag into fields for the properties dialog and composes
 * them back. ReadHeadText walks the head item by item, taking the title, known META names and the
 * background sound and keeping other items verbatim in Kept. ReadBodyTag, PickBodyColor and
 * DefaultBodyColors keep Colors, Written and InTag in step, so ComposeBodyTag writes a colour only
 * when it has text to write or differs from the default. Attributes the dialog does not edit pass
 * through unchanged.
 */
#include "dialogs/PageProperties.h"

#include "app/HtmlColors.h"
#include "dialogs/TagAttributes.h"

// Indexed by TBodyColor, as is kBodyColorAttributes; reordering the enum means reordering both
// arrays.
const std::array<qed::TQedColor, bcCount> kDefaultBodyColors = {
    qed::RGBColor(0xC0, 0xC0, 0xC0), // background: silver
    qed::RGBColor(0x00, 0x00, 0x00), // text: black
    qed::RGBColor(0x00, 0x00, 0xFF), // link: blue
    qed::RGBColor(0x80, 0x00, 0x80), // visited: purple
    qed::RGBColor(0xFF, 0x00, 0x00), // active: red
};
const std::array<const char*, bcCount> kBodyColorAttributes = {"BGCOLOR", "TEXT", "LINK", "VLINK",
                                                               "ALINK"};

namespace {

// The run of letters and "/" after the "<" at at, upper-cased.
QString tagNameAt(const QString& text, qsizetype at) {
    // The scan starts after the "<": "</title>" gives "/TITLE", while "<!DOCTYPE" gives an empty
    // name because "!" is not a letter.
    qsizetype end = at + 1;
    while (end < text.size() && (text[end].isLetter() || text[end] == u'/'))
        ++end;
    return text.mid(at + 1, end - at - 1).toUpper();
}

qsizetype tagEnd(const QString& text, qsizetype at) {
    // Only converts between qsizetype and the std::size_t that TagEndAt takes and returns.
    return qsizetype(TagEndAt(text, std::size_t(at)));
}

// Just after the end tag "</name...>" at or after from, or -1 when there is none; endTagStart
// gets where it starts.
qsizetype endTagAfter(const QString& text, qsizetype from, const QString& name,
                      qsizetype& endTagStart) {
    // Searched case-insensitively from after the start tag, so "</Title>" closes "<TITLE>".
    endTagStart = text.indexOf(QStringLiteral("</") + name, from, Qt::CaseInsensitive);
    return endTagStart < 0 ? -1 : tagEnd(text, endTagStart);
}

} // namespace

THeadFields ReadHeadText(const QString& headText) {
    THeadFields f;
    // The head's end tag closes it: no item or value takes it in, whatever quote is open.
    QString t = headText;
    // For text ending "</HEAD>", chopping six characters removes "/HEAD>" and the next chop the
    // "<".
    if (t.endsWith(QLatin1String("/HEAD>"), Qt::CaseInsensitive)) {
        t.chop(6);
        if (t.endsWith(u'<')) t.chop(1);
    }
    const qsizetype n = t.size();
    qsizetype i = 0;
    // Pieces are trimmed and empty ones dropped, so white space between items never becomes an
    // item.
    auto keep = [&](qsizetype from, qsizetype to) {
        const QString item = t.mid(from, to - from).trimmed();
        if (!item.isEmpty()) f.Kept << item;
    };
    while (i < n) {
        if (t[i].isSpace()) {
            ++i;
            continue;
        }
        if (t[i] != u'<') { // a run of text up to the next tag
            qsizetype next = t.indexOf(u'<', i);
            if (next < 0) next = n;
            keep(i, next);
            i = next;
            continue;
        }
        // A comment runs to its "-->"; an unclosed one falls back to the tag end.
        if (t.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype close = t.indexOf(QStringLiteral("-->"), i + 4);
            const qsizetype end = close < 0 ? tagEnd(t, i) : close + 3;
            keep(i, end);
            i = end;
            continue;
        }
        const qsizetype end = tagEnd(t, i);
        const QString tag = t.mid(i, end - i);
        const QString name = tagNameAt(t, i);
        // The title is the text between its tags, runs of white space made one blank: "<TITLE>
        // My\n Page </TITLE>" gives "My Page".
        if (name == QLatin1String("TITLE")) {
            qsizetype closeStart = -1;
            qsizetype after = endTagAfter(t, end, name, closeStart);
            if (after < 0) { // no end tag: the title runs to the next tag
                closeStart = t.indexOf(u'<', end);
                if (closeStart < 0) closeStart = n;
                after = closeStart;
            }
            f.Title = t.mid(end, closeStart - end).simplified();
            i = after;
            continue;
        }
        if (name == QLatin1String("SCRIPT") || name == QLatin1String("STYLE")) {
            // The whole element is one item: its contents are the user's code.
            qsizetype closeStart = -1;
            const qsizetype after = endTagAfter(t, end, name, closeStart);
            // Without an end tag only the start tag is kept and the scan resumes after it, so the
            // contents are read as ordinary items.
            keep(i, after < 0 ? end : after);
            i = after < 0 ? end : after;
            continue;
        }
        // Every other tag is stepped over before its name decides where it goes.
        i = end;
        if (name == QLatin1String("META")) {
            // NAME is compared upper-cased, so "keywords" matches too; a GENERATOR META is
            // dropped, and any other unknown one is kept as written.
            const QString kind = ReadAttribute(tag, QStringLiteral("NAME")).toUpper();
            const QString content = ReadAttribute(tag, QStringLiteral("CONTENT"));
            if (kind == QLatin1String("KEYWORDS"))
                f.Keywords = content;
            else if (kind == QLatin1String("DESCRIPTION"))
                f.Description = content;
            else if (kind == QLatin1String("AUTHOR"))
                f.Author = content;
            else if (kind == QLatin1String("OWNER"))
                f.Owner = content;
            else if (kind != QLatin1String("GENERATOR"))
                f.Kept << tag;
        } else if (name == QLatin1String("BGSOUND")) {
            f.Sound = ReadAttribute(tag, QStringLiteral("SRC"));
            const QString loop = ReadAttribute(tag, QStringLiteral("LOOP"));
            // "infinite" in any case sets LoopInfinite and leaves Loop empty; any other value, or
            // none, goes to Loop as written.
            if (loop.toUpper() == QLatin1String("INFINITE"))
                f.LoopInfinite = true;
            else
                f.Loop = loop;
        } else if (name != QLatin1String("HEAD") && name != QLatin1String("/HEAD") &&
                   name != QLatin1String("/TITLE")) {
            f.Kept << tag;
        }
    }
    return f;
}

TBodyFields ReadBodyTag(const QString& bodyTag) {
    TBodyFields f;
    // A colour present sets all three of Colors, Written and InTag; an absent one keeps its
    // default, empty text and false.
    for (int k = 0; k < bcCount; ++k) {
        const QString value = ReadAttribute(bodyTag, QString::fromLatin1(kBodyColorAttributes[k]));
        if (value.isEmpty()) continue;
        f.Colors[k] = HTMLToColor(value);
        // The tag's own text, "red" or "#ff0000", is kept so an unchanged colour is written back
        // exactly as it was.
        f.Written[k] = value;
        f.InTag[k] = true;
    }
    f.Image = ReadAttribute(bodyTag, QStringLiteral("BACKGROUND"));
    // Read from the body tag; ComposeBodyTag never writes BGSOUND back into the body.
    f.Sound = ReadAttribute(bodyTag, QStringLiteral("BGSOUND"));
    f.Watermark =
        ReadAttribute(bodyTag, QStringLiteral("BGPROPERTIES")).toUpper() == QLatin1String("FIXED");
    return f;
}

void PickBodyColor(TBodyFields& fields, TBodyColor which, qed::TQedColor color) {
    fields.Colors[which] = color;
    // Written follows the pick, so picking even the default colour writes it out.
    fields.Written[which] = ColorToHTML(color);
}

void DefaultBodyColors(TBodyFields& fields) {
    for (int k = 0; k < bcCount; ++k) {
        fields.Colors[k] = kDefaultBodyColors[k];
        // A colour the original tag had is written as the default's text so the attribute stays;
        // one it lacked is left unwritten.
        fields.Written[k] = fields.InTag[k] ? ColorToHTML(kDefaultBodyColors[k]) : QString();
    }
}

namespace {

QString quoted(const char* name, const QString& value) {
    return u' ' + QLatin1String(name) + u'=' + QuotedValue(value);
}

} // namespace

QString ComposeSoundTag(const QString& sound, bool infinite, const QString& loop) {
    // No sound gives no tag at all, whatever the loop fields hold.
    if (sound.isEmpty()) return {};
    QString tag = QStringLiteral("<BGSOUND") + quoted("SRC", sound);
    // Infinite wins over a loop count.
    if (infinite)
        tag += quoted("LOOP", QStringLiteral("infinite"));
    else if (!loop.isEmpty())
        tag += quoted("LOOP", loop);
    return tag + u'>';
}

QString ComposeBodyTag(const QString& originalTag, const TBodyFields& fields) {
    QString tag = QStringLiteral("<BODY");
    if (!fields.Image.isEmpty()) tag += quoted("BACKGROUND", fields.Image);
    if (fields.Watermark) tag += quoted("BGPROPERTIES", QStringLiteral("fixed"));
    for (int k = 0; k < bcCount; ++k) {
        QString value = fields.Written[k];
        // With no text to write, a colour is still written when it differs from its default; one
        // equal to the default and never written is left out.
        if (value.isEmpty() && fields.Colors[k] != kDefaultBodyColors[k])
            value = ColorToHTML(fields.Colors[k]);
        if (!value.isEmpty()) tag += quoted(kBodyColorAttributes[k], value);
    }
    // What the dialog does not edit stays as the user wrote it; the sound moves to the head.
    static const QStringList edited = {"BACKGROUND", "BGPROPERTIES", "BGSOUND", "BGCOLOR",
                                       "TEXT",       "LINK",         "VLINK",   "ALINK"};
    // The edited names match in any case; other attributes, such as an ONLOAD, follow the dialog's
    // in their original order, and BGSOUND is dropped here.
    if (!originalTag.isEmpty())
        for (const TTagAttribute& a : ParseTag(originalTag).Attributes)
            if (!edited.contains(a.Name, Qt::CaseInsensitive)) tag += WrittenAttribute(a);
    return tag + u'>';
}
