/*
 * Composes the markup of the object dialogs as text from their fields. Attributes go through
 * QuotedAttribute, so an empty field writes none; multi-line output ends each line with CR LF.
 */
#include "dialogs/ObjectMarkup.h"

#include "app/FileNames.h"
#include "dialogs/ComposeMarkup.h"

namespace {

QString quoted(const char* name, const QString& value) {
    return QuotedAttribute(QLatin1String(name), value);
}

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString VideoTag(const TVideoFields& f) {
    QString tag = QStringLiteral("<IMG") + quoted("DYNSRC", f.File) + quoted("START", f.Start);
    if (f.Controls) tag += QStringLiteral(" CONTROLS");
    // Infinite writes LOOP="infinite" and drops LOOPDELAY even when its field holds text.
    if (f.Infinite)
        tag += QStringLiteral(" LOOP=\"infinite\"");
    else
        tag += quoted("LOOP", f.Loop) + quoted("LOOPDELAY", f.LoopDelay);
    return tag + u'>';
}

QString AppletBlock(const TAppletFields& f) {
    QString block = QStringLiteral("<APPLET") + quoted("CODE", f.Code) +
                    quoted("CODEBASE", f.CodeBase) + quoted("NAME", f.Name) +
                    quoted("WIDTH", f.Width) + quoted("HEIGHT", f.Height) +
                    quoted("ALIGN", f.Align) + quoted("VSPACE", f.VSpace) +
                    quoted("HSPACE", f.HSpace) + u'>' + kCrLf;
    // A row with only a value still writes a PARAM, with NAME="".
    for (const auto& [name, value] : f.Params)
        if (!name.isEmpty() || !value.isEmpty())
            block += QStringLiteral("  <PARAM NAME=\"") + name + QStringLiteral("\" VALUE=\"") +
                     value + QStringLiteral("\">") + kCrLf;
    return block + QStringLiteral("</APPLET>") + kCrLf;
}

std::pair<QString, QString> ScriptTags(const QString& language) {
    if (language.isEmpty()) return {};
    // The start tag is followed by two CR LF, leaving a blank line between it and the selection
    // the pair wraps.
    return {QStringLiteral("<SCRIPT LANGUAGE=\"") + language + QStringLiteral("\">") + kCrLf +
                kCrLf,
            QStringLiteral("</SCRIPT>") + kCrLf};
}

QString EmbedTag(const QString& chosenFile) {
    // A double quote in a file name would end the value early.
    QString name = BareName(chosenFile);
    // Only the double quote is replaced, because the value is always written between double
    // quotes.
    name.replace(u'"', QStringLiteral("&quot;"));
    return QStringLiteral("<EMBED SRC=\"") + name + QStringLiteral("\">");
}
