// The schedule's conflicts and sections, the start time sent, and the
// standings' counting and order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "features/leagues/models/league_schedule_rules.h"
#include "features/leagues/models/standings.h"

namespace qv::leagues {
namespace {

// A fixed instant that the game times are offset from, which keeps the tests independent of the
// clock. Its actual hour of the day plays no part.
const core::DateTime kNoon = core::DateTime::fromMicrosecondsSinceEpoch(1'780'000'000'000'000);

// By default each game has the same two teams, so two default games close together would also book
// a team twice. Tests that count conflicts over a whole schedule must name the teams.
LeagueGame gameAt(const char* id, qint64 minutesFromNoon, std::optional<QString> location, const char* home = "h",
                  const char* away = "a") {
  return LeagueGame{.id = QString::fromLatin1(id),
                    .homeTeamId = home,
                    .awayTeamId = away,
                    .startTime = kNoon.addSeconds(minutesFromNoon * 60),
                    .location = std::move(location)};
}

// The "Stored " prefix shows whether a standings row took its name from the league's teams or fell
// back to the one kept on the game.
LeagueGame result(const char* home, const char* away, std::optional<int> homeScore, std::optional<int> awayScore,
                  LeagueGameStatus status = LeagueGameStatus::finalScore) {
  return LeagueGame{.homeTeamId = home,
                    .awayTeamId = away,
                    .homeTeamName = QStringLiteral("Stored ") + home,
                    .awayTeamName = QStringLiteral("Stored ") + away,
                    .homeScore = homeScore,
                    .awayScore = awayScore,
                    .status = status};
}

TEST(LeagueSchedule, VenuesWithin90MinutesConflictWhateverTheirCaseAndSpaces) {
  // The limit is exclusive: 89 minutes apart conflicts, 90 does not. Outer spaces and case are
  // ignored when venues are compared.
  EXPECT_TRUE(gamesConflict(gameAt("g1", 0, "Lakeside Rink"), gameAt("g2", 89, "  lakeside RINK ")));
  EXPECT_FALSE(gamesConflict(gameAt("g1", 0, "Lakeside Rink"), gameAt("g2", 90, "Lakeside Rink")));
  // Equal ids mean the same game, which cannot conflict with itself even if its time differs.
  EXPECT_FALSE(gamesConflict(gameAt("g1", 0, "Lakeside Rink"), gameAt("g1", 10, "Lakeside Rink"))) << "same id";
  // Blank and missing venues name no place, so two of them do not count as shared.
  EXPECT_FALSE(gamesConflict(gameAt("g1", 0, "  "), gameAt("g2", 0, "  ")));
  EXPECT_FALSE(gamesConflict(gameAt("g1", 0, std::nullopt), gameAt("g2", 0, std::nullopt)));

  // g1, g2 and g3 start at 0, 40 and 80 minutes, so each pair is under 90 apart. g4 overlaps them
  // in time but shares neither venue nor team, so it stays out.
  const std::vector<LeagueGame> three{
      gameAt("g1", 0, "Lakeside Rink", "t1", "t2"), gameAt("g2", 40, "Lakeside Rink", "t3", "t4"),
      gameAt("g3", 80, "Lakeside Rink", "t5", "t6"), gameAt("g4", 30, "Harbour Field", "t7", "t8")};
  EXPECT_EQ(findScheduleConflicts(three).all(), (QSet<QString>{"g1", "g2", "g3"})) << "3 games, not the 3 pairs";
  EXPECT_EQ(conflictBannerText(findScheduleConflicts(three)), "3 games share a venue less than 90 minutes apart.");
  // The badge uses the text before the middle dot, in capitals. With no text there, or no location
  // at all, only the bare word is left.
  EXPECT_EQ(conflictBadgeLabel(QStringLiteral("Lakeside Rink · Rink A")), QStringLiteral("LAKESIDE RINK CONFLICT"));
  EXPECT_EQ(conflictBadgeLabel(QStringLiteral("· Rink A")), QStringLiteral("CONFLICT"));
  EXPECT_EQ(conflictBadgeLabel(std::nullopt), QStringLiteral("CONFLICT"));
}

// A team cannot play two games at once, at one venue or at two.
TEST(LeagueSchedule, ATeamBookedTwiceWithin90MinutesIsFlaggedWhereverItPlays) {
  // The owls are away in the first game and home in the second, so teams have to be compared
  // across sides and not just home with home.
  const LeagueGame ten = gameAt("g1", 0, "Lakeside Rink", "hawks", "owls");
  const LeagueGame tenFortySeven = gameAt("g2", 47, "Harbour Field", "owls", "bears");
  EXPECT_TRUE(gamesBookATeamTwice(ten, tenFortySeven));
  EXPECT_FALSE(gamesBookATeamTwice(ten, gameAt("g3", 90, "Harbour Field", "owls", "bears"))) << "90 minutes apart";
  EXPECT_FALSE(gamesBookATeamTwice(ten, gameAt("g4", 10, "Harbour Field", "bears", "foxes")));
  const ScheduleConflicts teams = findScheduleConflicts({ten, tenFortySeven});
  // Comparing the whole value also checks that no venue conflict was recorded, since the two games
  // are at different places.
  EXPECT_EQ(teams, (ScheduleConflicts{.team = {"g1", "g2"}}));
  EXPECT_EQ(conflictBannerText(teams), "2 games book a team twice less than 90 minutes apart.");
  EXPECT_EQ(conflictBadgeLabel(ten, teams), "TEAM BOOKED TWICE");

  // g5 shares the rink with g1 twenty minutes later but no team with either game. g1 is then in
  // both kinds of conflict, g2 only in the team kind and g5 only in the venue kind; the banner
  // counts g1 once, giving 3 and not 4.
  const ScheduleConflicts both =
      findScheduleConflicts({ten, tenFortySeven, gameAt("g5", 20, "Lakeside Rink", "foxes", "wolves")});
  EXPECT_EQ(conflictBannerText(both), "3 games share a venue or book a team twice less than 90 minutes apart.");
  // When a game has both kinds of conflict, the badge names the venue.
  EXPECT_EQ(conflictBadgeLabel(ten, both), "LAKESIDE RINK CONFLICT");
  EXPECT_EQ(conflictBannerText({}), "");
}

// A bracket's games start when their entrants became known, which says
// nothing of when they are played: a team in the semifinal and the final
// made a minute apart is not booked twice.
TEST(LeagueSchedule, PlayoffGamesNeverConflict) {
  // All three bracket fields are set because a game counts as a playoff game only with all of
  // them; slot 0 is a real slot.
  const auto playoff = [](LeagueGame game, int round) {
    game.bracketId = QStringLiteral("b1");
    game.bracketRound = round;
    game.bracketSlot = 0;
    return game;
  };
  const LeagueGame semifinal = playoff(gameAt("sf", 0, std::nullopt, "hawks", "comets"), 0);
  const LeagueGame final = playoff(gameAt("f", 1, std::nullopt, "lions", "comets"), 1);
  // The comets play here too, within 30 minutes of both playoff games, so a regular game on one
  // side is not enough to raise a conflict.
  const LeagueGame league = gameAt("g1", 30, "Lakeside Rink", "comets", "owls");
  EXPECT_FALSE(gamesBookATeamTwice(semifinal, final));
  EXPECT_FALSE(gamesBookATeamTwice(final, league));
  // Same rink and 20 minutes apart: as two regular games these would conflict.
  EXPECT_FALSE(gamesConflict(playoff(gameAt("p", 10, "Lakeside Rink", "bears", "foxes"), 0), league));
  EXPECT_EQ(findScheduleConflicts({semifinal, final, league}), ScheduleConflicts{});
}

TEST(LeagueSchedule, DecidedOrStartedGamesArePlayedNewestFirst) {
  // Starts an hour after the reference time but already has a final score, so the result and not
  // the clock puts it among the played games.
  LeagueGame decidedAhead = gameAt("ahead", 60, std::nullopt);
  decidedAhead.status = LeagueGameStatus::finalScore;
  decidedAhead.homeScore = 2;
  decidedAhead.awayScore = 1;
  const std::vector<LeagueGame> games{gameAt("past", -60, std::nullopt), gameAt("now", 0, std::nullopt), decidedAhead,
                                      gameAt("soon", 120, std::nullopt), gameAt("later", 240, std::nullopt)};
  // A game starting exactly at the reference time counts as started. Upcoming games run soonest
  // first, played ones latest first.
  const ScheduleSections sections = splitSchedule(games, kNoon);
  QStringList upcoming, played;
  for (const LeagueGame& game : sections.upcoming) upcoming << *game.id;
  for (const LeagueGame& game : sections.played) played << *game.id;
  EXPECT_EQ(upcoming, (QStringList{"soon", "later"}));
  EXPECT_EQ(played, (QStringList{"ahead", "now", "past"}));
}

// A bracket's games decide who advances: they stay out of the table, wait
// among the games to come until decided, and say which round they are.
TEST(LeagueSchedule, PlayoffGamesStayOutOfTheStandingsAndAreShownAsPlayoffs) {
  // Bravo wins this 5-0. If it counted, both teams would have one win and the better goal
  // difference would put Bravo on top.
  LeagueGame semi = result("b", "a", 5, 0);
  semi.bracketId = "br1";
  semi.bracketRound = 1;
  semi.bracketSlot = 0;
  const Standings rows = computeStandings({result("a", "b", 1, 0), semi}, {{"a", "Alpha"}, {"b", "Bravo"}});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Alpha") << "the playoff win moves nobody";
  EXPECT_EQ(rows[1].wins, 0) << "Bravo's regular-season loss only";
  EXPECT_EQ(rows[1].losses, 1);
  // Rounds are stored from 0 and shown from 1, so round 1 reads as ROUND 2.
  EXPECT_EQ(playoffRoundLine(semi), QStringLiteral("PLAYOFFS · ROUND 2"));

  LeagueGame waiting = gameAt("final", -30, std::nullopt);  // started at the moment its entrants were known
  waiting.bracketId = "br1";
  waiting.bracketRound = 2;
  waiting.bracketSlot = 0;
  // Both games started before the reference time, yet only the regular one moves to the played
  // games; the undecided playoff game stays upcoming.
  const ScheduleSections sections = splitSchedule({waiting, gameAt("past", -60, std::nullopt)}, kNoon);
  ASSERT_EQ(sections.upcoming.size(), 1u);
  EXPECT_EQ(*sections.upcoming.front().id, "final");
  EXPECT_TRUE(isPlayoffGame(waiting));
  EXPECT_FALSE(isPlayoffGame(gameAt("plain", 0, std::nullopt)));
}

TEST(LeagueSchedule, TheStartGoesOutAsUtcWithMilliseconds) {
  // The time zone variable belongs to the whole process, so its value is kept and put back for the
  // tests that run after this one.
  const QByteArray before = qgetenv("TZ");
  qputenv("TZ", "America/New_York");
  // Makes the C library read the changed variable; without it local times could still use the
  // earlier zone.
  tzset();
  // New York is five hours behind UTC on this date, before summer time starts, so 19:30 on the 6th
  // becomes 00:30 on the 7th.
  const QString sent = leagueStartTimeText(core::DateTime::local(2026, 3, 6, 19, 30));
  // A null array means the variable was not set, which differs from set but empty, so it is
  // removed again.
  if (before.isNull()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", before);
  }
  tzset();
  EXPECT_EQ(sent, QStringLiteral("2026-03-07T00:30:00.000Z"));
}

TEST(LeagueStandings, DecidedGamesCountAndTheOrderBreaksTiesByDifferenceWinsThenName) {
  const std::vector<LeagueGame> games{
      result("a", "b", 3, 0),
      result("a", "c", 1, 1),
      result("a", "d", 0, 0),
      result("b", "c", 2, 1),
      result("e", "b", 1, std::nullopt),                    // a final score without both scores
      result("e", "c", 5, 0, LeagueGameStatus::scheduled),  // scores on a game not final
      result("x", "c", 0, 3),                               // a team no longer in the league
  };
  // x is missing from this list but has a decided game; e is on the list but has no game that
  // counts. Both still get a row.
  const Standings rows =
      computeStandings(games, {{"a", "Alpha"}, {"b", "Bravo"}, {"c", "charlie"}, {"d", "delta"}, {"e", "Echo"}});
  QStringList order;
  for (const StandingRow& row : rows) order << row.name;
  // a: 1 win 2 ties = 4; c: 1 win 1 tie 1 loss = 3, GD +2; b: 1 win 1 loss = 2; d: tie = 1;
  // Echo nothing; the gone team keeps its row under its stored name.
  EXPECT_EQ(order, (QStringList{"Alpha", "charlie", "Bravo", "delta", "Echo", "Stored x"}));
  // A win is worth two points and a tie one: 1 × 2 + 2 = 4.
  EXPECT_EQ(rows[0].points(), 4);
  // Lost 0-3. Echo also has no points, but its difference of 0 ranks it above this row.
  EXPECT_EQ(rows[5].goalDifference(), -3);
  // Negative differences use the real minus sign, U+2212, not a hyphen; positive ones get a plus
  // and zero stands bare.
  EXPECT_EQ(goalDifferenceText(-3), QString(QChar(0x2212)) + "3");
  EXPECT_EQ(goalDifferenceText(2), QStringLiteral("+2"));
  EXPECT_EQ(goalDifferenceText(0), QStringLiteral("0"));

  StandingRow first{.teamId = "1", .name = "alpha", .wins = 1, .ties = 0, .goalsFor = 2, .goalsAgainst = 1};
  StandingRow second{.teamId = "2", .name = "Bravo", .wins = 1, .ties = 0, .goalsFor = 2, .goalsAgainst = 1};
  // A negative result puts the first row higher. A plain comparison would place "Bravo" before
  // "alpha", because capitals sort before small letters.
  EXPECT_LT(compareStandingRows(first, second), 0) << "names, case ignored";
  // Two ties bring the same 2 points as one win, so points and goal difference stay level and the
  // number of wins decides.
  second.wins = 0;
  second.ties = 2;
  EXPECT_LT(compareStandingRows(first, second), 0) << "equal points and difference: more wins first";
  EXPECT_TRUE(computeStandings({}, {}).empty());
}

}  // namespace
}  // namespace qv::leagues
