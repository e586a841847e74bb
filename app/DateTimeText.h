#pragma once
// The text "Insert Current Date & Time" puts at the caret.

#include <QDateTime>
#include <QLocale>
#include <QString>

// The time in the locale's long format, hours, minutes and seconds, without the time zone's
// name that the long format carries on this platform.
QString LongTimeText(const QLocale& locale, const QTime& time);
// The date in the locale's short format, a blank and the long time; the time is left out at
// exactly midnight.
QString DateTimeText(const QLocale& locale, const QDateTime& when);
