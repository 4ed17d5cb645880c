// What starting a league season sends.
#include <gtest/gtest.h>

#include <ctime>

#include "features/leagues/state/league_season_controllers.h"

namespace qv::leagues {
namespace {

TEST(StartOrgSeasonRequest, OnlyWhatWasGivenIsSentAndTheDayGoesOutAtLocalMidnightInUtc) {
  const QVariantMap bare =
      startOrgSeasonRequest("o1", false, "  Winter 2027 ", std::nullopt, {"t2", "t1"}, std::nullopt);
  // Comparing whole maps also proves that the optional keys are absent and the team order is kept.
  EXPECT_EQ(bare, (QVariantMap{{"orgId", "o1"}, {"name", "Winter 2027"}, {"teamIds", QStringList{"t2", "t1"}}}));

  const QByteArray before = qgetenv("TZ");
  // Local midnight depends on the zone, so it is pinned; New York is five hours behind UTC in
  // January.
  qputenv("TZ", "America/New_York");
  tzset();
  const QVariantMap full = startOrgSeasonRequest("o1", true, "Winter", QDate(2027, 1, 4), {}, 12);
  // A null array means TZ was unset, which is not the same as empty. Restoring it before the
  // checks keeps later tests unaffected.
  if (before.isNull()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", before);
  }
  tzset();
  EXPECT_EQ(full.value("startDate"), QVariant("2027-01-04T05:00:00.000Z"));
  EXPECT_EQ(full.value("weekCount"), QVariant(12));
  EXPECT_EQ(full.value("confirmDroppingAllTeams"), QVariant(true));
  EXPECT_EQ(full.value("teamIds"), QVariant(QStringList{}));
}

}  // namespace
}  // namespace qv::leagues
