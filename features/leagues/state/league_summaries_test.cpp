// The league's team summaries, figures and dues roll-up over the in-memory
// database.
#include "features/leagues/state/league_summary_providers.h"

#include <gtest/gtest.h>

#include "features/leagues/state/leagues_state_fixture.h"

namespace qv::leagues {
namespace {

namespace docdb = platform::docdb;

// Seeds league o1 with the current season ls1 and offers writers for the documents that the
// summary providers read. Times are given as distances from the harness clock, so a test can place
// a game or a due date exactly on a boundary.
class LeagueSummariesTest : public testing::LeaguesStateTest {
 protected:
  LeagueSummariesTest() {
    seed.organization("o1", {{"currentSeasonId", "ls1"}});
    seed.under("o1", "seasons", "ls1", 0, {{"name", "Spring"}});
  }
  // A league team with a current season s1.
  void leagueTeam(const QString& teamId, const QString& name) {
    seed.team(teamId, {{"name", name}, {"orgId", "o1"}, {"currentSeasonId", "s1"}});
  }
  void named(const QString& teamId, const QString& uid, const char* role, const char* name) {
    seed.set("teams/" + teamId + "/members/" + uid,
             {{"uid", uid}, {"role", role}, {"displayName", name}, {"joinedAt", seed.stamp(0)}});
  }
  // A league request `minutes` after the start, due an hour from then.
  void request(const QString& teamId, const QString& id, int minutes, docdb::Map extra = {}) {
    docdb::Map data{{"title", "Dues"},        {"amountCents", 5000},
                    {"createdBy", "founder"}, {"createdAt", seed.stamp(minutes)},
                    {"category", "league"},   {"dueDate", seed.stamp(minutes + 60)}};
    // Assigning lets a test replace a default, such as the category, as well as add a key like
    // closedAt; a plain insert would keep the default.
    for (auto& [key, value] : extra) data.insert_or_assign(key, value);
    seed.set("teams/" + teamId + "/seasons/s1/paymentRequests/" + id, std::move(data));
  }
  // One member's payment document. Any paid amount becomes a single entry, and the status is
  // "paid" only once paid reaches due, so 2000 of 5000 stays "unpaid".
  void payment(const QString& teamId, const QString& requestId, const QString& uid, qint64 due, qint64 paid) {
    docdb::Array entries;
    if (paid > 0)
      entries.push_back(
          docdb::Map{{"amountCents", paid}, {"paidAt", seed.stamp(0)}, {"markedBy", "founder"}, {"method", nullptr}});
    seed.set("teams/" + teamId + "/seasons/s1/paymentRequests/" + requestId + "/payments/" + uid,
             {{"uid", uid},
              {"status", paid >= due ? "paid" : "unpaid"},
              {"paidAt", nullptr},
              {"markedBy", "founder"},
              {"method", nullptr},
              {"amountDueCents", due},
              {"paidCents", paid},
              {"entries", entries}});
  }
  // The id of the home team doubles as its name. The away side is a team that is not seeded, so a
  // game affects one summary only.
  void game(const QString& id, const QString& home, qint64 secondsFromNow) {
    seed.set("organizations/o1/games/" + id,
             {{"seasonId", "ls1"},
              {"homeTeamId", home},
              {"awayTeamId", "other"},
              {"homeTeamName", home},
              {"awayTeamName", "Other"},
              {"startTime", *core::timestampToJson(seed.now().addSeconds(secondsFromNow))},
              {"createdBy", "founder"},
              {"createdAt", seed.stamp(0)}});
  }
};

TEST_F(LeagueSummariesTest, TheFirstManagerNamesTheTeamAndTheRestArePlayers) {
  leagueTeam("t1", "beta");
  leagueTeam("t2", "Alpha");
  leagueTeam("t3", "Gamma");
  // t1: its first manager has no name, so the later named coach does not count.
  seed.member("t1", "m1", "admin");
  named("t1", "m2", "coach", "Cora");
  named("t1", "p1", "captain", "Cap");
  named("t1", "p2", "player", "Pip");
  named("t2", "m3", "coach", "Dana");
  seed.under("o1", "divisions", "d1", 0,
             {{"name", "North"}, {"seasonId", "ls1"}, {"teamIds", docdb::Array{docdb::Value("t2")}}});

  // The rows come as Alpha, beta, Gamma; a case-sensitive sort would put beta last.
  const std::vector<OrgTeamSummary> summaries = dataOf(orgTeamSummariesProvider("o1"));
  ASSERT_EQ(summaries.size(), 3u);
  EXPECT_EQ(summaries[0].team.name, QStringLiteral("Alpha")) << "names compare ignoring case";
  EXPECT_EQ(summaries[1].team.name, QStringLiteral("beta"));
  EXPECT_EQ(summaries[0].managerName, QStringLiteral("Dana"));
  EXPECT_EQ(summaries[0].divisionName, QStringLiteral("North"));
  EXPECT_EQ(summaries[1].managerName, std::nullopt);
  // Of t1's four members only the captain and the player count; Cora is a second manager, so she
  // is neither counted nor named.
  EXPECT_EQ(summaries[1].playerCount, 2);
  // This team has no manager name, no dues and no next game.
  EXPECT_EQ(computeTeamStatus(summaries[1], seed.now()), OrgTeamStatus::dormant);
  EXPECT_EQ(teamSummaryLine(summaries[1]), QStringLiteral("No manager linked yet · 2 players"));
  EXPECT_EQ(summaries[2].playerCount, 0);
}

TEST_F(LeagueSummariesTest, GamesThisWeekEndStrictlyBeforeAWeekWhileTheStatusTakesExactlyAWeek) {
  leagueTeam("t1", "Exactly");
  leagueTeam("t2", "Past");
  named("t1", "m1", "coach", "Cora");
  named("t2", "m2", "coach", "Dee");
  constexpr qint64 kWeek = 7 * 24 * 3600;
  game("g0", "t1", 0);  // starts now: neither rule
  // Exactly on the limit: near enough for the status, too late for the weekly count.
  game("g1", "t1", kWeek);
  game("g2", "t2", -60);
  game("g3", "t2", kWeek + 1);

  const std::vector<OrgTeamSummary> summaries = dataOf(orgTeamSummariesProvider("o1"));
  ASSERT_EQ(summaries.size(), 2u);
  EXPECT_EQ(summaries[0].nextGameAt, seed.now().addSeconds(kWeek));
  EXPECT_EQ(computeTeamStatus(summaries[0], seed.now()), OrgTeamStatus::gameThisWeek);
  EXPECT_EQ(summaries[1].nextGameAt, seed.now().addSeconds(kWeek + 1)) << "a game in the past is never next";
  EXPECT_EQ(computeTeamStatus(summaries[1], seed.now()), OrgTeamStatus::active);
  // One game starts now, one exactly a week ahead, one is past and one is a second too late, so
  // none lies strictly inside the week.
  EXPECT_EQ(dataOf(orgDashboardStatsProvider("o1")).gamesThisWeek, 0);

  // Added after the first read, so the next read has to pick it up; one second short of a week is
  // inside the limit.
  game("g4", "t2", kWeek - 1);
  EXPECT_EQ(dataOf(orgDashboardStatsProvider("o1")).gamesThisWeek, 1);
}

TEST_F(LeagueSummariesTest, DuesComeFromTheNewestLeagueRequestNotCancelledAmongTheTenNewest) {
  leagueTeam("t1", "Owing");
  leagueTeam("t2", "AllCancelled");
  leagueTeam("t3", "NoSeason");
  // This second seed leaves out currentSeasonId, for the case of a team without a season.
  seed.team("t3", {{"name", "NoSeason"}, {"orgId", "o1"}});
  named("t1", "m1", "coach", "Cora");
  // t1: the newest is cancelled, a team request is newer still; the next
  // league request counts, closed though it is.
  request("t1", "older", 1);
  // Being closed does not rule a request out, as members may still owe on it; cancelledAt does.
  request("t1", "closed", 2, {{"closedAt", seed.stamp(3)}});
  request("t1", "cancelled", 4, {{"closedAt", seed.stamp(5)}, {"cancelledAt", seed.stamp(5)}});
  request("t1", "teamItem", 6, {{"category", "team"}});
  // On the request that counts, p1 owes 3000 of 5000 and p2 nothing, so 3000 is outstanding and
  // 7000 collected. Adding the unpaid 5000 of "older" would give 8000.
  payment("t1", "closed", "p1", 5000, 2000);
  payment("t1", "closed", "p2", 5000, 5000);
  payment("t1", "older", "p1", 5000, 0);
  // t2: ten cancelled league requests hide an eleventh, older, open one.
  request("t2", "oldest", 0);
  payment("t2", "oldest", "p1", 5000, 0);
  // Minutes 1 to 10 place all of these after "oldest" at minute 0, so they fill the ten newest.
  for (int i = 1; i <= 10; ++i) request("t2", QStringLiteral("c%1").arg(i), i, {{"cancelledAt", seed.stamp(i)}});
  // The request that counts for t1 was made at minute 2 and is due at minute 62, so two hours are
  // enough to make it overdue.
  harness.advance(std::chrono::hours(2));  // past the due dates

  const std::vector<OrgTeamSummary> summaries = dataOf(orgTeamSummariesProvider("o1"));
  ASSERT_EQ(summaries.size(), 3u);
  EXPECT_EQ(summaries[0].team.name, QStringLiteral("AllCancelled"));
  EXPECT_EQ(summaries[0].outstandingCents, 0);
  EXPECT_FALSE(summaries[0].overdue);
  EXPECT_EQ(summaries[2].team.name, QStringLiteral("Owing"));
  EXPECT_EQ(summaries[2].outstandingCents, 3000);
  EXPECT_TRUE(summaries[2].overdue);
  EXPECT_EQ(computeTeamStatus(summaries[2], seed.now()), OrgTeamStatus::duesOverdue);
  EXPECT_EQ(summaries[1].outstandingCents, 0);

  const OrgDashboardStats stats = dataOf(orgDashboardStatsProvider("o1"));
  // No players, because the only seeded member is a coach; the payments of p1 and p2 do not make
  // them members.
  EXPECT_EQ(stats, (OrgDashboardStats{
                       .players = 0, .teams = 3, .gamesThisWeek = 0, .overdueTeams = 1, .outstandingCents = 3000}));

  // Sorted by name as AllCancelled, NoSeason, Owing, so index 2 is t1.
  const std::vector<OrgTeamPaymentSummary> rollup = dataOf(orgPaymentsRollupProvider("o1"));
  ASSERT_EQ(rollup.size(), 3u);
  EXPECT_EQ(rollup[2].collectedCents, 7000);
  EXPECT_EQ(rollup[2].outstandingCents, 3000);
  EXPECT_EQ(rollup[0].collectedCents + rollup[0].outstandingCents + rollup[1].outstandingCents, 0);
}

// The season ls1 is still seeded, so the zeros come from the lack of teams and games, not from a
// missing season.
TEST_F(LeagueSummariesTest, ALeagueWithoutTeamsHasNoRowsAndZeroFigures) {
  EXPECT_TRUE(dataOf(orgTeamSummariesProvider("o1")).empty());
  EXPECT_TRUE(dataOf(orgPaymentsRollupProvider("o1")).empty());
  EXPECT_EQ(dataOf(orgDashboardStatsProvider("o1")), OrgDashboardStats{});
}

// Checks the plain rules on values built by hand, without the database or the container.
TEST(LeagueTeamRules, StatusSearchAndWeekBoundaries) {
  // A fixed instant keeps the boundary cases independent of the machine's clock.
  const core::DateTime now = core::DateTime::fromMicrosecondsSinceEpoch(1'000'000'000'000'000);
  OrgTeamSummary summary{.team = teams::Team{.name = "Harbor Hawks"},
                         .managerName = QStringLiteral("Ada Lane"),
                         .divisionName = QStringLiteral("North")};
  EXPECT_EQ(computeTeamStatus(summary, now), OrgTeamStatus::active);
  summary.nextGameAt = now.addSeconds(24 * 3600);
  summary.overdue = true;
  EXPECT_EQ(computeTeamStatus(summary, now), OrgTeamStatus::duesOverdue) << "overdue beats a game tomorrow";
  // The overdue flag and tomorrow's game are still set, so this shows that a failed load outranks
  // both.
  summary.loadFailed = true;
  EXPECT_EQ(computeTeamStatus(summary, now), OrgTeamStatus::active);

  // Text made only of spaces matches like an empty search, but other text is not trimmed: " hawks"
  // matches inside "Harbor Hawks", while " harbor" finds no space before the first word. "LANE"
  // matches the manager and "nor" the division.
  const struct {
    const char* search;
    bool matches;
  } searches[] = {{"", true},         {"   ", true},  {"hawks", true}, {" hawks", true},
                  {" harbor", false}, {"LANE", true}, {"nor", true},   {"south", false}};
  for (const auto& c : searches) EXPECT_EQ(matchesTeamSearch(summary, c.search), c.matches) << c.search;

  constexpr qint64 kHour = 3600;
  // A negative value is a start still ahead. Starting in 23 hours already gives week 1, being less
  // than a whole day away, while 25 hours gives none. After the start, 6 days and 23 hours is
  // still week 1 and exactly 7 days begins week 2.
  const struct {
    qint64 startSecondsAgo;
    std::optional<int> week;
  } weeks[] = {{-25 * kHour, std::nullopt}, {-23 * kHour, 1}, {0, 1}, {(6 * 24 + 23) * kHour, 1}, {7 * 24 * kHour, 2}};
  for (const auto& c : weeks) {
    const OrgSeason season{.startDate = now.addSeconds(-c.startSecondsAgo)};
    EXPECT_EQ(seasonWeekNumber(season, now), c.week) << c.startSecondsAgo;
  }
  // Without a start date there is no week to count from.
  EXPECT_EQ(seasonWeekNumber(OrgSeason{}, now), std::nullopt);
  EXPECT_EQ(teamCountText(1), QStringLiteral("1 team"));
  EXPECT_EQ(teamCountText(0), QStringLiteral("0 teams"));
}

}  // namespace
}  // namespace qv::leagues
