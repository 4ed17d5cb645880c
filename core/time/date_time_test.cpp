/*
 * Checks the two places where precision or wall-clock time could slip: splitting instants on
 * either side of the epoch, and stepping a day across a daylight-saving change.
 */
#include "core/time/date_time.h"

#include <gtest/gtest.h>

namespace qv::core {
namespace {

TEST(DateTimeTest, KeepsMicrosecondsBeforeAndAfterTheEpoch) {
  const DateTime late = DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'123'456);
  EXPECT_EQ(late.microsecond(), 123456);
  EXPECT_EQ(late.toLocal().toMSecsSinceEpoch(), 1'700'000'000'123);

  const DateTime early = DateTime::fromMicrosecondsSinceEpoch(-1'500'001);
  EXPECT_EQ(early.microsecond(), 499999);
  EXPECT_EQ(early.toLocal().toMSecsSinceEpoch(), -1'501);
}

TEST(DateTimeTest, AddDaysKeepsWallClockAndMicroseconds) {
  // The C library rereads the zone only on tzset. New York skips an hour on 8 March 2026, so 9:00
  // to 9:00 spans 23 hours.
  setenv("TZ", "America/New_York", 1);
  tzset();
  const DateTime before = DateTime::local(2026, 3, 7, 9, 0, 0, 42);
  const DateTime after = before.addDays(1);
  EXPECT_EQ(after.toLocal().time(), QTime(9, 0));
  EXPECT_EQ(after.microsecond(), 42);
  EXPECT_EQ(after.microsecondsSinceEpoch() - before.microsecondsSinceEpoch(), 23LL * 3600 * 1'000'000);
  EXPECT_EQ(toIsoString(after), QStringLiteral("2026-03-08T09:00:00.000042-04:00"));
  unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace qv::core
