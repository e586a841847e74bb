/*
 * Checks locale-dependent time and date-time texts: the long time without its zone, and the short
 * date followed by that time, with the time left out at exactly midnight.
 */
#include "app/DateTimeText.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeText, LongTimeIsHoursMinutesAndSecondsWithoutTheZone) {
    // Each locale's own order and marks; its time-zone field, before or after, is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "3:44:21 PM"}, {"de_DE", "15:44:21"},
        {"zh_CN", "15:44:21"},   {"ja_JP", "15\u664244\u520621\u79d2"},
        {"C", "15:44:21"},
    };
    for (auto [locale, expected] : cases)
        EXPECT_EQ(LongTimeText(QLocale(locale), QTime(15, 44, 21)).toStdString(),
                  std::string(expected))
            << locale;
}

TEST(DateTimeText, ShortDateThenTheTimeExceptAtMidnight) {
    const QLocale us("en_US");
    EXPECT_EQ(DateTimeText(us, QDateTime(QDate(2024, 3, 9), QTime(15, 44, 21))).toStdString(),
              "3/9/24 3:44:21 PM");
    // Only 00:00:00 drops the time; one second later, 0:00:01 shows as 12:00:01 AM.
    EXPECT_EQ(DateTimeText(us, QDateTime(QDate(2024, 3, 9), QTime(0, 0))).toStdString(), "3/9/24");
    EXPECT_EQ(DateTimeText(us, QDateTime(QDate(2024, 3, 9), QTime(0, 0, 1))).toStdString(),
              "3/9/24 12:00:01 AM");
}

} // namespace
