/*
 * Composes the HTML texts the Form Tags commands insert from their dialogs' values, which go in as
 * they stand with no escaping; the line breaks are CR LF.
 */
#include "dialogs/FormTagMarkup.h"

#include "dialogs/ComposeMarkup.h"

QString FormInputTag(const QString& type, const QString& name, const QString& size,
                     const QString& value, const QString& maxLength, bool checked) {
    return QStringLiteral("<INPUT TYPE=\"") + type + QStringLiteral("\" NAME=\"") + name + u'"' +
           QuotedAttribute(QStringLiteral("SIZE"), size) +
           QuotedAttribute(QStringLiteral("VALUE"), value) +
           QuotedAttribute(QStringLiteral("MAXLENGTH"), maxLength) +
           (checked ? QStringLiteral(" CHECKED") : QString()) + u'>';
}

std::pair<QString, QString> TextAreaTags(int rows, int cols) {
    // For rows 5 and cols 40, the start text is <TEXTAREA ROWS="5" COLS="40"> followed by a line
    // break, and the end text begins with one.
    return {QStringLiteral("<TEXTAREA ROWS=\"%1\" COLS=\"%2\">\r\n").arg(rows).arg(cols),
            QStringLiteral("\r\n</TEXTAREA>")};
}

QStringList SelectTexts(const QStringList& options) {
    QStringList texts = {QStringLiteral("<SELECT>\r\n")};
    for (const QString& option : options)
        if (!option.isEmpty())
            texts << QStringLiteral("  <OPTION>") + option + QStringLiteral("</OPTION>\r\n");
    texts << QStringLiteral("</SELECT>");
    return texts;
}

std::pair<QString, QString> FormTags(const QString& action) {
    return {QStringLiteral("<FORM ACTION=\"") + action + QStringLiteral("\">\r\n"),
            QStringLiteral("</FORM>\r\n")};
}

std::pair<QString, QString> TableTags(const QString& caption) {
    return {QStringLiteral("<TABLE CAPTION=\"") + caption + QStringLiteral("\">\r\n"),
            QStringLiteral("</TABLE>\r\n")};
}
