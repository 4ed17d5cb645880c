// The time-zone labels and the demo banner's expiry sentence.
#include <gtest/gtest.h>

#include "features/leagues/models/demo_expiry.h"
#include "features/leagues/models/league_time_zones.h"

namespace qv::leagues {
namespace {

TEST(TimeZoneLabelOf, AnOfferedZoneShowsItsLabelAndAnyOtherIdItself) {
  EXPECT_EQ(timeZoneLabelOf("America/New_York"), "Eastern (ET)");
  // The label equals the id here, so the offered entry and the fallback would look the same.
  EXPECT_EQ(timeZoneLabelOf("UTC"), "UTC");
  EXPECT_EQ(timeZoneLabelOf("Europe/Oslo"), "Europe/Oslo");
  EXPECT_EQ(timeZoneLabelOf("america/new_york"), "america/new_york") << "the id must match exactly";
  // The size and first entry are pinned, so adding a zone or changing which comes first means
  // updating these lines.
  EXPECT_EQ(leagueTimeZones().size(), 10u);
  EXPECT_EQ(leagueTimeZones().front().id, "America/St_Johns");
}

TEST(DemoExpiryText, WholeHoursRoundTowardZero) {
  const core::DateTime now = core::DateTime::fromMicrosecondsSinceEpoch(1'800'000'000'000'000);
  // Offsets are in minutes from the fixed now; a negative one is an expiry already past.
  const auto in = [&](int minutes) { return std::optional(now.addSeconds(minutes * 60LL)); };
  struct Case {
    std::optional<core::DateTime> expiresAt;
    const char* text;
  };
  // 59 minutes holds no whole hour, 90 holds one, and 239 is a minute short of four, so it reads
  // as 3. Expiries 30 and 300 minutes ago read like the last hour, so no negative count is shown.
  const Case cases[] = {
      {std::nullopt, "It clears itself out within a day."}, {in(59), "It clears itself out within the hour."},
      {in(90), "It clears itself out in 1 hour."},          {in(239), "It clears itself out in 3 hours."},
      {in(-30), "It clears itself out within the hour."},   {in(-300), "It clears itself out within the hour."}};
  for (const Case& c : cases) EXPECT_EQ(demoExpiryText(c.expiresAt, now), c.text);
}

}  // namespace
}  // namespace qv::leagues
