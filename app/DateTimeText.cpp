/*
 * Builds the date and time text from the locale's own short date and long time formats, with the
 * long time format's time-zone fields taken out.
 */
#include "app/DateTimeText.h"

namespace {

// The format without its time-zone fields ("t" .. "tttt") and the blanks that set them off.
QString withoutTimeZone(const QString& format) {
    QString out;
    bool quoted = false, dropBlanks = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Quote marks toggle literal text, and a "t" inside quotes is copied as it is.
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') {
            while (i + 1 < format.size() && format[i + 1] == u't')
                ++i;
            // Blanks before a zone field go with it: "HH:mm:ss t" gives "HH:mm:ss". When the field
            // opens the format, dropBlanks removes the blanks after it instead.
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            dropBlanks = out.isEmpty();
            continue;
        }
        if (dropBlanks && c.isSpace()) continue;
        dropBlanks = false;
        out += c;
    }
    return out;
}

} // namespace

QString LongTimeText(const QLocale& locale, const QTime& time) {
    return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString DateTimeText(const QLocale& locale, const QDateTime& when) {
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    // Exactly midnight gives the date alone.
    if (when.time() != QTime(0, 0)) text += u' ' + LongTimeText(locale, when.time());
    return text;
}
