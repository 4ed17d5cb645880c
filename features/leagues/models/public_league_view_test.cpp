// Reading the public league view's answer and the standings it gives.
#include "features/leagues/models/public_league_view.h"

#include <gtest/gtest.h>

#include <QVariantList>

namespace qv::leagues {
namespace {

// A null name or an absent score leaves its key out of the map altogether, so a test can tell a
// missing field from one of the wrong type.
QVariantMap game(const char* home, const char* away, std::optional<int> homeScore = std::nullopt,
                 std::optional<int> awayScore = std::nullopt) {
  QVariantMap map;
  if (home) map.insert("homeTeamName", home);
  if (away) map.insert("awayTeamName", away);
  if (homeScore) map.insert("homeScore", *homeScore);
  if (awayScore) map.insert("awayScore", *awayScore);
  return map;
}

// Games go through readPublicLeagueView instead of being built by hand, so the result line and
// standings tests run on what the reader accepts.
std::vector<PublicLeagueGame> gamesOf(QVariantList games) { return readPublicLeagueView({{"games", games}}).games; }

// Falling back is checked at three depths: no keys at all, `org` and `games` of the wrong type,
// and an `org` map whose own fields are unusable. An empty logo text counts as no logo.
TEST(PublicLeagueView, AnEmptyOrForeignAnswerFallsBack) {
  for (const QVariantMap& answer :
       {QVariantMap{}, QVariantMap{{"org", "x"}, {"games", 3}},
        QVariantMap{{"org", QVariantMap{{"name", 4}, {"colorHex", false}, {"logoUrl", ""}}}}}) {
    const PublicLeagueView view = readPublicLeagueView(answer);
    EXPECT_EQ(view.name, "League");
    EXPECT_EQ(view.colorHex, "#1F5FA8");
    EXPECT_EQ(view.logoUrl, std::nullopt);
    EXPECT_TRUE(view.games.empty());
  }
  // The list holds one map, one text and one number, so a single game must remain; the bad
  // elements neither fail the read nor leave blank games behind.
  const PublicLeagueView named =
      readPublicLeagueView({{"org", QVariantMap{{"name", "Metro"}, {"colorHex", "#10B981"}, {"logoUrl", "https://l"}}},
                            {"games", QVariantList{game("A", "B"), "not a game", 7}}});
  EXPECT_EQ(named.name, "Metro");
  EXPECT_EQ(named.colorHex, "#10B981");
  EXPECT_EQ(named.logoUrl, QStringLiteral("https://l"));
  EXPECT_EQ(named.games.size(), 1u) << "elements that are no maps are left out";
}

TEST(PublicLeagueView, TimesAndScoresAreWholeNumbersAsJsonCarriesThem) {
  QVariantMap timed = game("A", "B");
  // JSON numbers arrive as doubles. The start time is in milliseconds, so 1772921100000.0 must
  // read as 1772921100000 * 1000 microseconds.
  timed.insert("startTime", 1772921100000.0);
  timed.insert("homeScore", 3.0);
  timed.insert("awayScore", 1.5);
  const PublicLeagueGame read = gamesOf({timed}).front();
  ASSERT_TRUE(read.startTime);
  EXPECT_EQ(read.startTime->microsecondsSinceEpoch(), 1772921100000000);
  EXPECT_EQ(read.homeScore, 3);
  EXPECT_EQ(read.awayScore, std::nullopt) << "not a whole number";
  // The away score 1.5 was dropped while the home score 3 stayed, and a result line needs both.
  EXPECT_EQ(publicResultLine(read), "");
  EXPECT_EQ(publicResultLine(gamesOf({game("A", "B", 3, 1)}).front()), QStringLiteral("FINAL · 3\u20131"));
}

TEST(PublicLeagueView, StandingsCountDecidedNamedGamesAndBreakTiesByName) {
  // Charlie, Delta and Golf end on 1 point each with goal differences of -2, -1 and 0. The
  // expected order is by name, so goal difference must not decide here, unlike in
  // compareStandingRows.
  const Standings rows = computePublicStandings(gamesOf({
      game("bravo", "Charlie", 3, 1),  // bravo wins
      game("alpha", "Delta", 2, 2),    // a tie each
      game("Echo", "Foxtrot"),         // unscored: neither appears
      game("Delta", "alpha", 0, 1),    // alpha wins
      game("Charlie", nullptr, 5, 0),  // no away name: counts for no one
      game("Golf", "Charlie", 1, 1),   // a tie each
  }));
  // Rows are flattened to the checked columns, with points() worked out as 2 * wins + ties:
  // alpha's win and tie give 3.
  std::vector<std::tuple<QString, int, int, int, int>> shown;
  for (const StandingRow& row : rows) shown.emplace_back(row.name, row.wins, row.losses, row.ties, row.points());
  EXPECT_EQ(shown, (std::vector<std::tuple<QString, int, int, int, int>>{{"alpha", 1, 0, 1, 3},
                                                                         {"bravo", 1, 0, 0, 2},
                                                                         {"Charlie", 0, 1, 1, 1},
                                                                         {"Delta", 0, 1, 1, 1},
                                                                         {"Golf", 0, 0, 1, 1}}));
  EXPECT_TRUE(computePublicStandings({}).empty());
}

}  // namespace
}  // namespace qv::leagues
