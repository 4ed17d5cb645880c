#include "features/teams/views/previews/team_screens_preview.h"

#include "features/teams/views/create/create_team_screen.h"
#include "features/teams/views/jersey/jersey_designer_args.h"
#include "features/teams/views/jersey/jersey_designer_page.h"
#include "features/teams/views/my_teams/my_teams_screen.h"
#include "features/teams/views/onboarding/team_onboarding_screen.h"
#include "platform/docdb/value.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

namespace qv::teams {

namespace {

namespace docdb = platform::docdb;
namespace router = platform::router;

// Handed to signUpAndSeed as a function because the user and member paths contain the uid, which
// exists only after sign-up. The ids in `teamIds` have to match the teams/ paths below; the three
// teams give the user the roles admin, player and coach in turn.
previews::Documents teamScreensDocumentsFor(const QString& uid) {
  const auto now = std::chrono::system_clock::now();
  const docdb::Value created = docdb::Timestamp::fromTimePoint(now);
  // 24 * 40 hours is 40 days back, so the season that uses it has ended on whatever day the
  // preview runs.
  const docdb::Value ended = docdb::Timestamp::fromTimePoint(now - std::chrono::hours(24 * 40));
  // Two days and two hours ahead, which keeps the game upcoming relative to the clock.
  const docdb::Value next = docdb::Timestamp::fromTimePoint(now + std::chrono::hours(50));
  const docdb::Map jersey{{"pattern", "hoops"}, {"shirtHex", "#1B2A4A"}, {"accentHex", "#E8A33D"}};
  // A `currentSeasonId` names a season document under the same team, as "spring" does for rovers
  // and "fall" for comets. Owls has none, and its single season carries an end date, which gives
  // the list a team between seasons.
  return {
      {"users/" + uid, {{"displayName", "Ada Lovelace"}, {"teamIds", docdb::Array{"rovers", "comets", "owls"}}}},
      {"teams/rovers",
       {{"name", "Riverside Rovers"},
        {"createdBy", uid},
        {"createdAt", created},
        {"currentSeasonId", "spring"},
        {"sport", "hockey"},
        {"jersey", jersey}}},
      {"teams/rovers/seasons/spring", {{"name", "Spring 2027"}, {"createdAt", created}}},
      {"teams/rovers/members/" + uid, {{"uid", uid}, {"role", "admin"}, {"joinedAt", created}}},
      {"teams/rovers/seasons/spring/events/e1",
       {{"type", "game"}, {"title", "vs Harbour"}, {"startTime", next}, {"createdBy", uid}, {"createdAt", created}}},
      {"teams/comets",
       {{"name", "Harbour Comets"}, {"createdBy", uid}, {"createdAt", created}, {"currentSeasonId", "fall"}}},
      {"teams/comets/seasons/fall", {{"name", "Fall League"}, {"createdAt", created}}},
      {"teams/comets/members/" + uid, {{"uid", uid}, {"role", "player"}, {"joinedAt", created}}},
      {"teams/owls", {{"name", "Night Owls"}, {"createdBy", uid}, {"createdAt", created}}},
      {"teams/owls/seasons/old", {{"name", "Winter"}, {"createdAt", created}, {"endDate", ended}}},
      {"teams/owls/members/" + uid, {{"uid", uid}, {"role", "coach"}, {"joinedAt", created}}},
  };
}

}  // namespace

// An exact, case-sensitive match. The constructor doesn't repeat this check: a name not listed
// here opens "/teams".
bool TeamScreensPreview::knows(const QString& screen) {
  return screen == QLatin1String("my-teams") || screen == QLatin1String("create-team") ||
         screen == QLatin1String("jersey-designer");
}

TeamScreensPreview::TeamScreensPreview(const QString& screen, QWidget* parent) : RoutedPreview(parent) {
  // Comes before showRoutes, so that the sign-up is under way before a page is opened.
  previews::signUpAndSeed(&teamScreensDocumentsFor);

  router::RouterConfig config;
  config.routes = {
      {.path = "/teams", .name = "teams", .builder = myTeamsPage()},
      {.path = "/teams/create", .name = "create-team", .builder = createTeamPage()},
      {.path = "/teams/:teamId/jersey",
       .name = "jersey-designer",
       .builder = jerseyDesignerPage(),
       .redirect = jerseyDesignerRedirect()},
      {.path = "/teams/:teamId/onboarding", .name = "team-onboarding", .builder = teamOnboardingPage()},
      previews::labelledRoute("/teams/:teamId/roster", "roster"),
      previews::labelledRoute("/teams/:teamId/settings/team", "team-settings"),
      previews::labelledRoute("/join", "join"),
      previews::labelledRoute("/account/settings", "settings"),
      previews::labelledRoute("/organizations/new", "create-organization"),
      previews::labelledRoute("/organizations/:orgId", "league"),
  };
  // "jersey-designer" starts at "/teams" too and moves on below.
  config.initialLocation =
      screen == QLatin1String("create-team") ? QStringLiteral("/teams/create") : QStringLiteral("/teams");
  showRoutes(std::move(config));
  if (screen == QLatin1String("jersey-designer")) {
    // The initial location is a plain string and can't carry the arguments, hence this separate
    // go() after showRoutes. The path names the seeded rovers team, and the sport passed agrees
    // with the "hockey" in its document.
    router().go(QStringLiteral("/teams/rovers/jersey"), JerseyDesignerArgs{.sport = TeamSport::hockey, .setUp = true});
  }
}

}  // namespace qv::teams
