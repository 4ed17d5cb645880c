/*
 * Checks the patterns, the labels and the day arithmetic against fixed local times. The suite
 * switches the process to a zone with daylight saving before its first test and puts the earlier
 * setting back after the last. Times to compare are passed in explicitly, so results do not depend
 * on the clock.
 */
#include "core/formatting/date_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace qv::core {
namespace {

// Day counts must follow calendar dates across daylight-saving changes, so
// these run in a zone that has them (8 March 2026 is 23 hours long there).
class DateFormatTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* previous = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    m_saved = previous ? previous : "";
    m_hadTz = previous != nullptr;
    setenv("TZ", "America/New_York", 1);
    // Makes the C library read TZ again after the change.
    tzset();
  }
  // A variable that was absent is removed again rather than set to empty, since the two can mean
  // different zones.
  static void TearDownTestSuite() {
    if (m_hadTz)
      setenv("TZ", m_saved.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static inline std::string m_saved;
  static inline bool m_hadTz = false;
};

TEST_F(DateFormatTest, PatternsAreUsEnglish) {
  const DateTime time = DateTime::local(2026, 3, 7, 19, 5);
  EXPECT_EQ(formatWeekdayMonthDay(time), QStringLiteral("Sat, Mar 7"));
  EXPECT_EQ(formatWeekdayMonthDayUpper(time), QStringLiteral("SAT, MAR 7"));
  EXPECT_EQ(formatMonthDay(time), QStringLiteral("Mar 7"));
  EXPECT_EQ(formatMonthDayUpper(time), QStringLiteral("MAR 7"));
  EXPECT_EQ(formatTimeOfDay(time), QStringLiteral("7:05 PM"));
  EXPECT_EQ(formatWeekdayUpper(time), QStringLiteral("SATURDAY"));
  // Half past midnight is hour 0, which the 12-hour pattern writes as 12 AM.
  EXPECT_EQ(formatTimeOfDay(DateTime::local(2026, 3, 7, 0, 30)), QStringLiteral("12:30 AM"));
}

TEST_F(DateFormatTest, RelativeLabelsCountCalendarDays) {
  const DateTime now = DateTime::local(2026, 3, 7, 12, 0);
  const std::pair<DateTime, const char*> cases[] = {
      {DateTime::local(2026, 3, 7, 0, 0), "TODAY"},
      {DateTime::local(2026, 3, 8, 9, 0), "TOMORROW"},  // across the 23-hour day
      {DateTime::local(2026, 3, 9, 9, 0), "IN 2 DAYS"},
      {DateTime::local(2026, 3, 6, 23, 59), "YESTERDAY"},
      {DateTime::local(2026, 3, 4, 12, 0), "3 DAYS AGO"},
  };
  for (const auto& [date, expected] : cases) {
    EXPECT_EQ(relativeDayLabel(date, now), QString::fromLatin1(expected)) << expected;
  }
}

// Minutes apart can be different days, and almost 24 hours can be the same day. In the March count
// 2 + 23 + 9 = 34 hours pass, in the autumn one 0.5 + 25 + 0.5 = 26; dividing either by 24 would
// give 1, while the dates are 2 apart.
TEST_F(DateFormatTest, DayBoundaries) {
  EXPECT_EQ(relativeDayLabel(DateTime::local(2026, 3, 8, 0, 1), DateTime::local(2026, 3, 7, 23, 59)),
            QStringLiteral("TOMORROW"));
  EXPECT_EQ(relativeDayLabel(DateTime::local(2026, 3, 7, 23, 59), DateTime::local(2026, 3, 7, 0, 1)),
            QStringLiteral("TODAY"));
  // The night of 7 to 8 March has 23 hours; the event the day after is two days away.
  EXPECT_EQ(daysFromToday(DateTime::local(2026, 3, 9, 9, 0), DateTime::local(2026, 3, 7, 22, 0)), 2);
  // Back to standard time: 1 November 2026 has 25 hours.
  EXPECT_EQ(daysFromToday(DateTime::local(2026, 11, 2, 0, 30), DateTime::local(2026, 10, 31, 23, 30)), 2);
}

TEST_F(DateFormatTest, UpcomingLabelTreatsThePastAsToday) {
  const DateTime now = DateTime::local(2026, 3, 7, 12, 0);
  // Six days back gives -6, which falls under the "zero or less" case.
  EXPECT_EQ(upcomingDayLabel(DateTime::local(2026, 3, 1, 12, 0), now), QStringLiteral("TODAY"));
  EXPECT_EQ(upcomingDayLabel(DateTime::local(2026, 3, 8, 12, 0), now), QStringLiteral("TOMORROW"));
  EXPECT_EQ(upcomingDayLabel(DateTime::local(2026, 3, 12, 12, 0), now), QStringLiteral("IN 5 DAYS"));
}

TEST_F(DateFormatTest, SameDayIsByLocalDate) {
  EXPECT_TRUE(isSameDay(DateTime::local(2026, 3, 7, 0, 0), DateTime::local(2026, 3, 7, 23, 59)));
  EXPECT_FALSE(isSameDay(DateTime::local(2026, 3, 7, 23, 59), DateTime::local(2026, 3, 8, 0, 0)));
}

}  // namespace
}  // namespace qv::core
