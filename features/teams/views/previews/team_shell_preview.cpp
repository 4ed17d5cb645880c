/*
 * Opens the team shell route on seeded documents for a user in two teams, with labelled pages in
 * place of the real tabs. Sign-up and seeding come first, then the route table is filled, and
 * showRoutes takes it over at the end. The shell is nested under "/teams/:teamId", so the team it
 * shows comes from the location.
 */
#include "features/teams/views/previews/team_shell_preview.h"

#include "features/teams/views/shell/team_shell_route.h"
#include "platform/docdb/value.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

namespace qv::teams {

namespace {

namespace docdb = platform::docdb;
namespace router = platform::router;

// The unread document is stored under the user's uid, like the member document, so its flags
// belong to this user alone. Comets has neither a season nor unread flags, which makes it the bare
// counterpart to rovers.
previews::Documents teamShellDocumentsFor(const QString& uid) {
  const docdb::Value now = docdb::Timestamp::fromTimePoint(std::chrono::system_clock::now());
  return {
      {"users/" + uid, {{"displayName", "Ada Lovelace"}, {"teamIds", docdb::Array{"rovers", "comets"}}}},
      {"teams/rovers",
       {{"name", "Riverside Rovers"}, {"createdBy", uid}, {"createdAt", now}, {"currentSeasonId", "spring"}}},
      {"teams/rovers/seasons/spring", {{"name", "Spring 2027"}, {"createdAt", now}}},
      {"teams/rovers/members/" + uid, {{"uid", uid}, {"role", "admin"}, {"joinedAt", now}}},
      {"teams/rovers/unread/" + uid, {{"schedule", true}, {"chat", true}}},
      {"teams/comets", {{"name", "Harbour Comets"}, {"createdBy", uid}, {"createdAt", now}}},
      {"teams/comets/members/" + uid, {{"uid", uid}, {"role", "player"}, {"joinedAt", now}}},
  };
}

}  // namespace

TeamShellPreview::TeamShellPreview(QWidget* parent) : RoutedPreview(parent) {
  previews::signUpAndSeed(&teamShellDocumentsFor);

  router::RouterConfig config;
  config.routes.push_back(previews::labelledRoute("/teams", "teams"));
  config.routes.push_back(previews::labelledRoute("/teams/:teamId/settings", "team-settings-hub"));
  config.routes.push_back(previews::labelledRoute("/organizations/:orgId", "league"));
  const router::PageBuilder tab = previews::labelledPage();
  // One builder is copied into the six page slots; the tabs can share it because the label it
  // shows is taken from the location.
  TeamShellOptions options{.pages = {tab, tab, tab, tab, tab, tab}};
  config.routes.push_back(router::Route{.path = "/teams/:teamId", .routes = {teamShellRoute(std::move(options))}});
  // "rovers" has to be a seeded team id, as it fills `:teamId`.
  config.initialLocation = QStringLiteral("/teams/rovers/roster");
  showRoutes(std::move(config));
}

}  // namespace qv::teams
