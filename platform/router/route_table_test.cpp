/*
 * Tests the route table through its public functions: matching, named locations and the refusal of
 * malformed tables. Most tests share one small table with flat routes, a nested route and a shell,
 * and compare the name of the matched leaf or the code of the thrown error.
 */
#include "platform/router/route_table.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/router/empty_route.h"
#include "platform/router/router_error.h"

namespace qv::platform::router {
namespace {

// The builder is there because the table refuses a shell without one; matching does not call it.
Route shell(std::vector<ShellBranch> branches) {
  return Route{.shellBuilder = [](const RouteState&, ShellNavigation&) { return std::make_unique<QWidget>(); },
               .branches = std::move(branches)};
}

// The parameter route "/teams/:teamId" stands before "/teams/create" on purpose, so that a match
// by table order alone would give the wrong route.
std::vector<Route> teamTable() {
  std::vector<Route> routes;
  routes.push_back(emptyRoute("/teams/:teamId/settings", "team-settings-hub"));
  routes.push_back(emptyRoute("/login", "login", {emptyRoute("forgot-password", "forgot-password")}));
  // This route has neither page nor redirect and is valid through its child routes alone. It also
  // has no name, so a path ending at it is recognised by its pattern.
  routes.push_back(
      Route{.path = "/teams/:teamId",
            .routes = {shell({{{emptyRoute("roster", "roster")}}, {{emptyRoute("schedule", "schedule")}}})}});
  routes.push_back(emptyRoute("/teams/create", "create-team"));
  routes.push_back(emptyRoute("/teams/:teamId/seasons/:seasonId", "season-detail"));
  routes.push_back(emptyRoute("/teams/:teamId/players/:uid", "player-detail"));
  return routes;
}

QString matchedName(const RouteTable& table, const QString& path) {
  const auto match = table.match(path);
  return match ? match->leaf().route->name : QStringLiteral("<none>");
}

TEST(RouteTableTest, MatchesLiteralsNestedRoutesAndShellBranches) {
  const RouteTable table(teamTable());
  // The failing paths cover an unknown child, a path that ends too early, an empty segment, a
  // missing or doubled leading slash, and a difference in case.
  const std::vector<std::pair<QString, QString>> cases{
      {"/teams/create", "create-team"},
      {"/teams/t1/settings", "team-settings-hub"},
      {"/teams/t1/settings/", "team-settings-hub"},
      {"/login/forgot-password", "forgot-password"},
      {"/login", "login"},
      {"/teams/t1/roster", "roster"},
      {"/teams/t1/schedule", "schedule"},
      {"/teams/t1/seasons/s2", "season-detail"},
      {"/teams/t1/chat", "<none>"},
      {"/teams", "<none>"},
      {"/teams//roster", "<none>"},
      {"teams/create", "<none>"},
      {"//teams/create", "<none>"},
      {"/Teams/create", "<none>"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(matchedName(table, path), name) << path.toStdString();
}

// Each literal route comes after the parameter route it competes with. "/teams/creat" shows that a
// literal must match in full, or the parameter takes the segment.
TEST(RouteTableTest, LiteralSegmentWinsWhateverTheOrder) {
  std::vector<Route> routes;
  routes.push_back(emptyRoute("/teams/:teamId", "team"));
  routes.push_back(emptyRoute("/teams/create", "create-team"));
  routes.push_back(emptyRoute("/o/:orgId/schedule/:gameId", "game"));
  routes.push_back(emptyRoute("/o/:orgId/schedule/new", "new-game"));
  const RouteTable table(std::move(routes));
  EXPECT_EQ(matchedName(table, "/teams/create"), "create-team");
  EXPECT_EQ(matchedName(table, "/teams/creat"), "team");
  EXPECT_EQ(matchedName(table, "/o/o1/schedule/new"), "new-game");
  EXPECT_EQ(matchedName(table, "/o/o1/schedule/g1"), "game");
}

TEST(RouteTableTest, ParametersAreDecodedOnceAndNeverChangeTheMatch) {
  const RouteTable table(teamTable());
  // Decoded once, "%252F+1" is "%2F+1"; a second pass would turn it into "/+1". The plus sign
  // stays a plus, while the matched location keeps its encoded form.
  const auto match = table.match("/teams/a%2Fb%20c/players/%252F+1");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->leaf().route->name, "player-detail");
  EXPECT_EQ(match->pathParameters.value("teamId"), "a/b c");
  EXPECT_EQ(match->pathParameters.value("uid"), "%2F+1");
  EXPECT_EQ(match->leaf().matchedLocation, "/teams/a%2Fb%20c/players/%252F+1");
  EXPECT_EQ(match->leaf().fullPath, "/teams/:teamId/players/:uid");
  // An encoded "/" in a team id does not reach the settings route.
  const auto team = table.match("/teams/t1%2Fsettings");
  ASSERT_TRUE(team);
  EXPECT_EQ(team->leaf().fullPath, "/teams/:teamId");
  EXPECT_EQ(team->pathParameters.value("teamId"), "t1/settings");
}

// Parameters and query values come out percent-encoded, with a space as "%20" and a plus as "%2B".
TEST(RouteTableTest, BuildsNamedLocations) {
  const RouteTable table(teamTable());
  EXPECT_EQ(table.namedLocation("forgot-password"), "/login/forgot-password");
  EXPECT_EQ(table.namedLocation("schedule", {{"teamId", "t1"}}), "/teams/t1/schedule");
  EXPECT_EQ(table.namedLocation("season-detail", {{"teamId", "a/b c"}, {"seasonId", "ü"}},
                                {{"tab", "rsvp & more"}, {"x", "1+1"}}),
            "/teams/a%2Fb%20c/seasons/%C3%BC?tab=rsvp%20%26%20more&x=1%2B1");
  // The round trip uses values that are easily spoiled: a slash, and text that itself looks like
  // an encoded one.
  const QString built = table.namedLocation("player-detail", {{"teamId", "a/b"}, {"uid", "%2F"}});
  const auto match = table.match(built);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->pathParameters.value("teamId"), "a/b");
  EXPECT_EQ(match->pathParameters.value("uid"), "%2F");
}

TEST(RouteTableTest, NamedLocationErrorsSayWhatIsWrong) {
  const RouteTable table(teamTable());
  const auto codeOf = [&](const QString& name, const QMap<QString, QString>& parameters) {
    try {
      table.namedLocation(name, parameters);
    } catch (const RouterError& error) {
      return error.code();
    }
    // Reached when nothing was thrown. namedLocation does not throw this code, so a call that
    // wrongly succeeds fails the comparison.
    return RouterErrorCode::invalidRoutes;
  };
  EXPECT_EQ(codeOf("nope", {}), RouterErrorCode::unknownRouteName);
  EXPECT_EQ(codeOf("schedule", {}), RouterErrorCode::missingParameter);
  EXPECT_EQ(codeOf("schedule", {{"teamId", ""}}), RouterErrorCode::missingParameter);
  // The required teamId is given here, which leaves the surplus orgId as the sole fault.
  EXPECT_EQ(codeOf("schedule", {{"teamId", "t1"}, {"orgId", "o1"}}), RouterErrorCode::unexpectedParameter);
}

TEST(RouteTableTest, RejectsMalformedTables) {
  // True needs a RouterError with the code invalidRoutes; another code or a table that builds
  // gives false.
  const auto rejects = [](std::vector<Route> routes) {
    try {
      RouteTable table(std::move(routes));
    } catch (const RouterError& error) {
      return error.code() == RouterErrorCode::invalidRoutes;
    }
    return false;
  };
  // Each table breaks one rule: a relative path at the top, an absolute child, a name used twice,
  // a repeated parameter, a route with nothing to show or lead to, and an empty segment.
  std::vector<std::vector<Route>> tables(6);
  tables[0].push_back(emptyRoute("teams"));
  tables[1].push_back(emptyRoute("/login", {}, {emptyRoute("/forgot")}));
  tables[2].push_back(emptyRoute("/a", "same"));
  tables[2].push_back(emptyRoute("/b", "same"));
  tables[3].push_back(emptyRoute("/a/:id/b/:id"));
  tables[4].push_back(Route{.path = "/nothing"});
  tables[5].push_back(emptyRoute("/a//b"));
  for (auto& table : tables) EXPECT_TRUE(rejects(std::move(table)));
  // The counterpart: a well-formed table passes, so the helper does not simply refuse everything.
  EXPECT_FALSE(rejects(teamTable()));
}

}  // namespace
}  // namespace qv::platform::router
