#include "dialogs/ImageMarkup.h"

#include "app/FileNames.h"
#include "app/FileToURL.h"
#include "dialogs/LinkMarkup.h"

namespace {

bool isAddress(const QString& src) {
    return src.contains(QStringLiteral("://"));
}

QString absoluteIn(const QString& src, const QString& documentFolder) {
    if (src.startsWith(u'/') || documentFolder.isEmpty()) return AbsoluteFileName(src);
    return AbsoluteFileName(documentFolder + u'/' + src);
}

// The attributes the fields hold.
const QStringList& editedNames() {
    static const QStringList names = {"SRC",    "ALT",    "ALIGN",  "WIDTH",  "HEIGHT",
                                      "BORDER", "VSPACE", "HSPACE", "USEMAP", "ISMAP"};
    return names;
}

// A value in double quotes, or in single quotes when it holds a double quote and no single
// one: double quotes would end it early.
QString quoted(const QString& value) {
    const QChar q = value.contains(u'"') && !value.contains(u'\'') ? u'\'' : u'"';
    return q + value + q;
}

// A field as an attribute; none when the field is empty.
QString fieldAttribute(const QString& name, const QString& value) {
    return value.isEmpty() ? QString() : u' ' + name + u'=' + quoted(value);
}

} // namespace

QString ImageSource(const QString& src, bool includeLocalPath, const QString& documentFolder) {
    if (src.isEmpty() || isAddress(src)) return src;
    if (includeLocalPath) return FileToURL(absoluteIn(src, documentFolder));
    // A local file the user picked becomes a link from the document; an absolute address on
    // the web site ("/images/a.gif") names no local file and stays as written.
    if (src.startsWith(u'/') && FactsOf(src).exists)
        return LocalLinkName(AbsoluteFileName(src), documentFolder);
    return src;
}

QString ComposeImageTag(const TImageFields& f) {
    QString tag = QStringLiteral("<IMG SRC=") +
                  quoted(ImageSource(f.Src, f.IncludeLocalPath, f.DocumentFolder));
    tag += fieldAttribute(QStringLiteral("ALT"), f.Alt);
    tag += fieldAttribute(QStringLiteral("ALIGN"), f.Align);
    tag += fieldAttribute(QStringLiteral("WIDTH"), f.Width);
    tag += fieldAttribute(QStringLiteral("HEIGHT"), f.Height);
    tag += fieldAttribute(QStringLiteral("BORDER"), f.Border);
    tag += fieldAttribute(QStringLiteral("VSPACE"), f.VSpace);
    tag += fieldAttribute(QStringLiteral("HSPACE"), f.HSpace);
    if (!f.UseMap.isEmpty()) tag += fieldAttribute(QStringLiteral("USEMAP"), u'#' + f.UseMap);
    if (f.IsMap) tag += QStringLiteral(" ISMAP");
    for (const TTagAttribute& a : f.Kept)
        tag += WrittenAttribute(a);
    return tag + (f.SelfClosing ? QStringLiteral(" />") : QStringLiteral(">"));
}

TImageFields ReadImageTag(const QString& tagText) {
    const TTagText tag = ParseTag(tagText);
    TImageFields f;
    QString* fields[] = {&f.Src,    &f.Alt,    &f.Align,  &f.Width, &f.Height,
                         &f.Border, &f.VSpace, &f.HSpace, &f.UseMap};
    std::vector<bool> found(editedNames().size(), false);
    for (const TTagAttribute& a : tag.Attributes) {
        const qsizetype k = editedNames().indexOf(a.Name.toUpper());
        // The first of a name counts, as a browser reads it; a repeat is kept as written.
        if (k < 0 || found[std::size_t(k)]) {
            f.Kept.push_back(a);
            continue;
        }
        found[std::size_t(k)] = true;
        if (a.Name.compare(QStringLiteral("ISMAP"), Qt::CaseInsensitive) == 0)
            f.IsMap = true;
        else
            *fields[k] = a.Value;
    }
    if (f.UseMap.startsWith(u'#')) f.UseMap.remove(0, 1);
    f.SelfClosing = tag.SelfClosing;
    return f;
}

QString PictureFileFor(const QString& src, const QString& documentFolder) {
    if (src.isEmpty() || isAddress(src)) return {};
    return absoluteIn(src, documentFolder);
}

QStringList MapNames(const QStringList& lines) {
    QStringList names;
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(QStringLiteral("<MAP "), 0, Qt::CaseInsensitive);
        if (at >= 0) names << ReadAttribute(line.mid(at), QStringLiteral("NAME"));
    }
    return names;
}
