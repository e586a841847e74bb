/*
 * Builds the attribute and start-tag text of the markup dialogs. An empty value drops its whole
 * attribute, so a blank dialog field leaves no trace in the tag.
 */
#include "dialogs/ComposeMarkup.h"

QString QuotedAttribute(const QString& name, const QString& value) {
    if (value.isEmpty()) return {};
    // The leading blank separates the attribute from the text before it: name "ALIGN" with value
    // "left" gives ` ALIGN="left"`.
    return u' ' + name + QStringLiteral("=\"") + value + u'"';
}

QString ContainerStartTag(const QString& tag, const QString& align, const QString& cls,
                          const QString& clear, bool noWrap) {
    return u'<' + tag + QuotedAttribute(QStringLiteral("ALIGN"), align) +
           QuotedAttribute(QStringLiteral("CLASS"), cls) +
           QuotedAttribute(QStringLiteral("CLEAR"), clear) +
           (noWrap ? QStringLiteral(" NOWRAP") : QString()) + u'>';
}
