// A 40-team league over a 400-game season: its standings from the games,
// and the standings screen catching up after one result is recorded (the
// write, the games stream and the table rebuilt). Goal: under 5 ms each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <memory>

#include "core/backend/backend_app.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "features/leagues/models/standings.h"
#include "features/leagues/views/standings/league_standings_screen.h"
#include "features/teams/views/previews/preview_backend.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"
#include "platform/docdb/timestamp.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace {

namespace docdb = qv::platform::docdb;
using namespace qv::leagues;

// Each team hosts once in every 40 games, so 400 games make ten rounds in which every team plays
// 20 games, ten at home and ten away.
constexpr int kTeams = 40;
constexpr int kGames = 400;

QString teamId(int i) { return QStringLiteral("t%1").arg(i); }
QString teamName(int i) { return QStringLiteral("Team %1").arg(i); }

// Game i: teams paired round by round, every tenth one still to play.
int homeOf(int game) { return game % kTeams; }
// The offset from home to away grows by one a round, from 1 to 10, so no team meets itself and no
// home pairing repeats. Game 399 has home 39 and away (39 + 1 + 9) % 40 = 9. From game 1560 on the
// offset would reach 40 and pair a team with itself, which bounds kGames for 40 teams.
int awayOf(int game) { return (game % kTeams + 1 + game / kTeams) % kTeams; }
// As 40 is a multiple of 10, the 40 open games are all the home games of t9, t19, t29 and t39.
bool decided(int game) { return game % 10 != 9; }
// The two scores cycle at different speeds, so wins, losses and draws all occur: game 4 ends 0-1,
// game 5 ends 1-1 and game 7 ends 3-2.
int homeGoals(int game) { return game % 4; }
int awayGoals(int game) { return (game / 3) % 4; }

std::vector<LeagueGame> seasonGames() {
  std::vector<LeagueGame> games;
  for (int i = 0; i < kGames; ++i) {
    LeagueGame game{.seasonId = QStringLiteral("s1"),
                    .homeTeamId = teamId(homeOf(i)),
                    .awayTeamId = teamId(awayOf(i)),
                    .homeTeamName = teamName(homeOf(i)),
                    .awayTeamName = teamName(awayOf(i))};
    // An open game keeps the model's default scores and status.
    if (decided(i)) {
      game.homeScore = homeGoals(i);
      game.awayScore = awayGoals(i);
      game.status = LeagueGameStatus::finalScore;
    }
    games.push_back(std::move(game));
  }
  return games;
}

std::vector<std::pair<QString, QString>> teamNames() {
  std::vector<std::pair<QString, QString>> names;
  for (int i = 0; i < kTeams; ++i) names.emplace_back(teamId(i), teamName(i));
  return names;
}

void standingsOfASeason(benchmark::State& state) {
  // Built before the timed loop, so that only computeStandings is measured.
  const std::vector<LeagueGame> games = seasonGames();
  const auto names = teamNames();
  for (auto _ : state) benchmark::DoNotOptimize(computeStandings(games, names));
}
BENCHMARK(standingsOfASeason)->Unit(benchmark::kMicrosecond);

// Seeds the same season as seasonGames, from the same pairing and score functions, so both
// benchmarks work on equal data. One timestamp serves every document, so all games share a start
// time.
qv::teams::previews::Documents leagueDocuments(const QString& uid) {
  const docdb::Value created = docdb::Timestamp::fromTimePoint(std::chrono::system_clock::now());
  docdb::Array teamIds;
  qv::teams::previews::Documents documents;
  for (int i = 0; i < kTeams; ++i) {
    teamIds.push_back(docdb::Value(teamId(i)));
    documents.push_back({"teams/" + teamId(i),
                         {{"name", teamName(i)}, {"createdBy", uid}, {"createdAt", created}, {"orgId", "league"}}});
  }
  documents.push_back({"organizations/league",
                       {{"name", "Bench League"},
                        {"createdBy", uid},
                        {"createdAt", created},
                        {"sport", "soccer"},
                        {"teamIds", teamIds},
                        {"currentSeasonId", "s1"}}});
  documents.push_back({"organizations/league/seasons/s1", {{"name", "Season"}, {"createdAt", created}}});
  for (int i = 0; i < kGames; ++i) {
    docdb::Map game{{"seasonId", "s1"},
                    {"homeTeamId", teamId(homeOf(i))},
                    {"awayTeamId", teamId(awayOf(i))},
                    {"homeTeamName", teamName(homeOf(i))},
                    {"awayTeamName", teamName(awayOf(i))},
                    {"startTime", created},
                    {"createdBy", uid},
                    {"createdAt", created}};
    // An open game is stored without score or status fields; the live benchmark adds them to g399
    // with its first update.
    if (decided(i)) {
      game.insert_or_assign("homeScore", homeGoals(i));
      game.insert_or_assign("awayScore", awayGoals(i));
      game.insert_or_assign("status", "finalScore");
    }
    documents.push_back({QStringLiteral("organizations/league/games/g%1").arg(i), std::move(game)});
  }
  return documents;
}

// The screen over the seeded league, shown once all its reads are in; each
// round records the last undecided game's result, alternating the winner,
// and waits for the screen to show the new leader's points.
void liveUpdateAfterOneResult(benchmark::State& state) {
  // Declared before the host, so it outlives the widgets that use it: locals are destroyed in
  // reverse order.
  auto container = qv::teams::previews::trustedContainer();
  QWidget host;
  qv::platform::state::provideContainer(&host, *container);
  auto* scope = new qv::core::ThemeScope(qv::core::lightTheme(), &host);
  // Has no parent yet; adding it to the scope's layout hands it to the widget tree, which the host
  // deletes.
  auto* screen = new LeagueStandingsScreen(QStringLiteral("league"), false, std::nullopt);
  auto* layout = new QVBoxLayout(&host);
  layout->addWidget(scope);
  (new QVBoxLayout(scope))->addWidget(screen);
  host.resize(1200, 900);
  host.show();
  while (screen->shown().size() != kTeams) QApplication::processEvents();

  // Must name the game kGames - 1, since the home team watched below is worked out from that
  // number.
  const docdb::DocumentReference game =
      qv::core::BackendApp::defaultApp().firestore().trusted()->doc("organizations/league/games/g399");
  const QString home = teamId(homeOf(kGames - 1));
  // Kept across runs: the database keeps the last result written.
  static bool homeWins = false;
  // Gives -1 while the team has no row, so a missing row differs from a team without wins.
  const auto homeWinCount = [&] {
    for (const StandingRow& row : screen->shown()) {
      if (row.teamId == home) return row.wins;
    }
    return -1;
  };
  for (auto _ : state) {
    // Flipped before the write, so the first result ever recorded is a home win. Each write then
    // moves the home team's wins by one, up for 9-0 and down for 0-9. Writing the same result
    // twice, or an away win to the still open game, would leave the count as it was and the wait
    // below would never end.
    homeWins = !homeWins;
    const int before = homeWinCount();
    qv::platform::async::waitFor(
        game.update({{"homeScore", homeWins ? 9 : 0}, {"awayScore", homeWins ? 0 : 9}, {"status", "finalScore"}}));
    while (homeWinCount() == before) QApplication::processEvents();
  }
}
BENCHMARK(liveUpdateAfterOneResult)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // The platform is read when QApplication is constructed, so it is set before that; a platform
  // chosen by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Runs before any benchmark, because the live one waits without a time limit for all 40 teams to
  // show.
  qv::teams::previews::signUpAndSeed(&leagueDocuments);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // By now the benchmark's screen and container are gone, while the application object still
  // exists.
  qv::core::BackendApp::shutdownDefault();
  return 0;
}
