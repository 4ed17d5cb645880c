// The redirect rules as a table: one row per situation, pure, no database.
#include "app/redirect/redirect_rules.h"

#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"

namespace qv::app {
namespace {

// A user document holding just the given ids. The rules read only teamIds and orgIds; the fixed
// uid plays no part in them.
accounts::FirestoreUser user(QList<QString> teamIds, QList<QString> orgIds = {}) {
  accounts::FirestoreUser user;
  user.uid = QStringLiteral("u1");
  user.teamIds = std::move(teamIds);
  user.orgIds = std::move(orgIds);
  return user;
}

leagues::Organization league(const QString& id, QStringList teamIds = {}) {
  leagues::Organization org;
  org.id = id;
  org.teamIds = std::move(teamIds);
  return org;
}

// No router runs here, so a row has to give the path parameters itself: without {"teamId", "t5"},
// "/teams/t5" would pass as a page that names no team.
RedirectInput at(const QString& location, UserState state, QMap<QString, QString> parameters = {}) {
  RedirectInput input;
  input.location = location;
  input.userState = state;
  input.pathParameters = std::move(parameters);
  return input;
}

// Signed in with the document already there. Rows for a user whose document has not arrived use
// at() with UserState::signedIn.
RedirectInput signedInAt(const QString& location, accounts::FirestoreUser who, QMap<QString, QString> parameters = {}) {
  RedirectInput input = at(location, UserState::signedIn, std::move(parameters));
  input.user = std::move(who);
  return input;
}

// One situation: `what` is printed when the row fails, and `expected` is the full location, query
// included, or none.
struct Row {
  const char* what;
  RedirectInput input;
  std::optional<QString> expected;
};

void check(const std::vector<Row>& rows) {
  // EXPECT_EQ does not stop the loop, so one run reports every row that fails.
  for (const Row& row : rows) EXPECT_EQ(redirectFor(row.input), row.expected) << row.what;
}

const std::optional<QString> stay = std::nullopt;

// Two kinds of page stand: the splash, which would otherwise redirect to itself, and the public
// league page. The other rows carry their whole location along, so the invite's "?code=ABC123" can
// be read back out of `from`.
TEST(RedirectForTest, WhileTheSignInStateIsUnknownEverythingWaitsOnTheSplash) {
  check({
      {"root", at("/", UserState::unknown), "/splash?from=%2F"},
      {"invite link", at("/join?code=ABC123", UserState::unknown), "/splash?from=%2Fjoin%3Fcode%3DABC123"},
      {"splash itself", at("/splash?from=%2Fteams", UserState::unknown), stay},
      {"public league", at("/l/share9", UserState::unknown), stay},
      {"deep page", at("/teams/t1/roster", UserState::unknown, {{"teamId", "t1"}}),
       "/splash?from=%2Fteams%2Ft1%2Froster"},
  });
}

// The splash rows show that only join targets survive for signed-out users. "/teams/t1" is well
// formed but not a join path, and "%2F%2Fevil.example%2Fjoin" decodes to "//evil.example/join",
// which safeReturnTarget turns down before its path is looked at.
TEST(RedirectForTest, SignedOutUsersReachOnlyTheSignInJoinAndPublicPages) {
  check({
      {"splash", at("/splash?from=%2F", UserState::signedOut), "/welcome"},
      {"splash back to an invite", at("/splash?from=%2Fjoin%3Fcode%3DABC123", UserState::signedOut),
       "/join?code=ABC123"},
      {"splash back to a league invite", at("/splash?from=%2Fleagues%2Fjoin%3Fcode%3DL1", UserState::signedOut),
       "/leagues/join?code=L1"},
      {"splash back to a deep page", at("/splash?from=%2Fteams%2Ft1", UserState::signedOut), "/welcome"},
      {"splash back off the app", at("/splash?from=%2F%2Fevil.example%2Fjoin", UserState::signedOut), "/welcome"},
      {"login", at("/login?redirect=%2Fteams", UserState::signedOut), stay},
      {"register", at("/register", UserState::signedOut), stay},
      {"welcome", at("/welcome", UserState::signedOut), stay},
      {"forgot password", at("/login/forgot-password", UserState::signedOut), stay},
      {"join", at("/join", UserState::signedOut), stay},
      {"org join", at("/organizations/join", UserState::signedOut), stay},
      {"public league", at("/l/abc", UserState::signedOut), stay},
      {"team page", at("/teams/t1/roster", UserState::signedOut, {{"teamId", "t1"}}), "/welcome"},
      {"root", at("/", UserState::signedOut), "/welcome"},
  });
}

// The welcome and join rows would stand for another signed-out user; here the age gate overrides
// them. "/login" itself must stand, or the redirect would loop.
TEST(RedirectForTest, ANewAccountDueAtTheAgeGateIsKeptOnThePagesThatShowIt) {
  // The state is signedOut because an account waiting at the gate counts as signed out;
  // redirectFor reads the flag only in that state.
  const auto due = [](const QString& location) {
    RedirectInput input = at(location, UserState::signedOut);
    input.ageGatePending = true;
    return input;
  };
  check({
      {"splash", due("/splash?from=%2F"), "/login"},
      {"welcome", due("/welcome"), "/login"},
      {"join", due("/join?code=ABC123"), "/login"},
      {"login", due("/login"), stay},
      {"register", due("/register"), stay},
  });
}

// Team and league are checked in turn, and a page must pass the check for each one its path names.
// In "turnover, league not held", t3 passes through league o1, but o2 is not among the user's
// orgIds, so the result is "/teams".
TEST(RedirectForTest, SignedInDeepPagesCheckTheTeamAndTheLeague) {
  // An empty list stands for a failed fetch: it is present but lists no team, so t5 is refused.
  const auto withLeagues = [](RedirectInput input, std::vector<leagues::Organization> orgs) {
    return input.withOrganizations(std::move(orgs));
  };
  check({
      {"own team", signedInAt("/teams/t1/chat", user({"t1"}), {{"teamId", "t1"}}), stay},
      {"other team", signedInAt("/teams/t5/schedule", user({"t1"}), {{"teamId", "t5"}}), "/teams"},
      {"team of a league",
       withLeagues(signedInAt("/teams/t5/schedule", user({"t1"}, {"o1"}), {{"teamId", "t5"}}), {league("o1", {"t5"})}),
       stay},
      {"team of no fetched league",
       withLeagues(signedInAt("/teams/t5/schedule", user({"t1"}, {"o1"}), {{"teamId", "t5"}}), {league("o1", {"t6"})}),
       "/teams"},
      {"league fetch failed", withLeagues(signedInAt("/teams/t5", user({}, {"o1"}), {{"teamId", "t5"}}), {}), "/teams"},
      {"own league", signedInAt("/organizations/o1/standings", user({}, {"o1"}), {{"orgId", "o1"}}), stay},
      {"other league", signedInAt("/organizations/o2/standings", user({}, {"o1"}), {{"orgId", "o2"}}), "/teams"},
      {"turnover, both held",
       signedInAt("/organizations/o1/teams/t3/turnover", user({"t3"}, {"o1"}), {{"orgId", "o1"}, {"teamId", "t3"}}),
       stay},
      {"turnover, team through the league",
       withLeagues(
           signedInAt("/organizations/o1/teams/t3/turnover", user({}, {"o1"}), {{"orgId", "o1"}, {"teamId", "t3"}}),
           {league("o1", {"t3"})}),
       stay},
      {"turnover, league not held",
       withLeagues(
           signedInAt("/organizations/o2/teams/t3/turnover", user({}, {"o1"}), {{"orgId", "o2"}, {"teamId", "t3"}}),
           {league("o1", {"t3"})}),
       "/teams"},
      {"no team or league named", signedInAt("/account/settings", user({}), {}), stay},
      {"my teams", signedInAt("/teams", user({}), {}), stay},
      {"join while signed in", signedInAt("/join?code=X", user({}), {}), stay},
      {"forgot password is a deep page", signedInAt("/login/forgot-password", user({}), {}), stay},
      {"no document yet", at("/organizations/o2", UserState::signedIn, {{"orgId", "o2"}}), stay},
      {"league create", signedInAt("/organizations/create", user({}), {}), stay},
  });
}

// A row reaches its rule only if the rules before it miss. In "last team left, one league", t1 is
// not in {t2, t3}, so the one fetched league wins over the two teams. In "two leagues, no match",
// o9 is not among the fetched leagues, so the first, o1, is taken.
TEST(RedirectForTest, SignedInLandingPagesPickWhereTheUserLands) {
  // The team id and wasTeam are set apart because they act in different rules: with t2 held and
  // wasTeam false, the leagues are tried first, and t2 only decides among several teams.
  const auto last = [](RedirectInput input, std::optional<QString> team, bool wasTeam,
                       std::optional<QString> league = std::nullopt) {
    input.lastViewedTeamId = std::move(team);
    input.lastViewedWasTeam = wasTeam;
    input.lastViewedLeagueId = std::move(league);
    return input;
  };
  // The location is stored unchecked, so "//evil.example" reaches landingSignedIn, where
  // safeReturnTarget drops it and the single team t1 is chosen.
  const auto invite = [](RedirectInput input, QString location) {
    input.pendingInviteLocation = std::move(location);
    return input;
  };
  // "splash from root" gives "/" because the root is not a landing path and so counts as an onward
  // target, ahead of team t1.
  check({
      {"return target", signedInAt("/login?redirect=/teams/t9/chat", user({})), "/teams/t9/chat"},
      {"return target off the app", signedInAt("/login?redirect=//elsewhere", user({"t1"})), "/teams/t1"},
      {"return target with a backslash", signedInAt("/login?redirect=/%5Cevil.example", user({"t1"})), "/teams/t1"},
      {"return target is a landing page", signedInAt("/login?redirect=/login", user({"t1"})), "/teams/t1"},
      {"splash from root", signedInAt("/splash?from=%2F", user({"t1"})), "/"},
      {"splash from a deep page", signedInAt("/splash?from=%2Fteams%2Ft2%2Fhq", user({"t1"})), "/teams/t2/hq"},
      {"splash ignores redirect", signedInAt("/splash?redirect=%2Fteams%2Ft2", user({"t1"})), "/teams/t1"},
      {"pending invite first", last(invite(signedInAt("/login", user({"t1"})), "/join?code=XYZ"), "t1", true),
       "/join?code=XYZ"},
      {"pending invite off the app", invite(signedInAt("/login", user({"t1"})), "//evil.example"), "/teams/t1"},
      {"no document yet", at("/login", UserState::signedIn), stay},
      {"last team still held", last(signedInAt("/welcome", user({"t1", "t2"})), "t2", true), "/teams/t2"},
      {"last team left, one league",
       last(signedInAt("/login", user({"t2", "t3"}, {"o1"})), "t1", true).withOrganizations({league("o1")}),
       "/organizations/o1"},
      {"two leagues, last viewed among them",
       last(signedInAt("/login", user({}, {"o1", "o2"})), std::nullopt, false, "o2")
           .withOrganizations({league("o1"), league("o2")}),
       "/organizations/o2"},
      {"two leagues, no match",
       last(signedInAt("/login", user({}, {"o1", "o2"})), std::nullopt, false, "o9")
           .withOrganizations({league("o1"), league("o2")}),
       "/organizations/o1"},
      {"leagues named but none fetched", signedInAt("/login", user({"t1"}, {"o1"})).withOrganizations({}), "/teams/t1"},
      {"one team, last surface a league", last(signedInAt("/login", user({"t1"})), "t9", false, "o1"), "/teams/t1"},
      {"two teams, last team held but surface a league", last(signedInAt("/login", user({"t1", "t2"})), "t2", false),
       "/teams/t2"},
      {"two teams, no last team", signedInAt("/login", user({"t1", "t2"})), "/teams"},
      {"nothing", signedInAt("/register", user({})), "/teams"},
  });
}

TEST(RedirectForTest, ReturnTargetsAreInAppPathsOnly) {
  EXPECT_EQ(safeReturnTarget(QStringLiteral("/teams/t1?tab=x")), "/teams/t1?tab=x");
  EXPECT_EQ(safeReturnTarget(std::nullopt), std::nullopt);
  // Each string fails a check: the empty one, those without a leading slash, "//host/x" for its
  // double slash, and "/\host" (escaped in the source) for its backslash.
  for (const char* unsafe : {"", "teams", "//host/x", "https://host/x", "/\\host", "javascript:alert(1)"})
    EXPECT_EQ(safeReturnTarget(QString::fromLatin1(unsafe)), std::nullopt) << unsafe;
  // The two tests part on this page: as a return target it is skipped for being a landing path,
  // yet a signed-in user already there is left alone because it is not an auth page.
  EXPECT_TRUE(isLandingPath("/login/forgot-password"));
  EXPECT_FALSE(isAuthPage("/login/forgot-password"));
  EXPECT_FALSE(isJoinPath("/join/more"));
}

// A wrong false would leave redirectFor without leagues it reads; a wrong true would cost a
// needless fetch.
TEST(NeedsOrganizationsTest, OnlyWhenARuleWillAskForTheLeagues) {
  const auto lastTeam = [](RedirectInput input, QString team) {
    input.lastViewedTeamId = std::move(team);
    input.lastViewedWasTeam = true;
    return input;
  };
  EXPECT_TRUE(needsOrganizations(signedInAt("/teams/t5", user({"t1"}), {{"teamId", "t5"}})));
  EXPECT_FALSE(needsOrganizations(signedInAt("/teams/t1", user({"t1"}), {{"teamId", "t1"}})));
  // The league in the path is checked against the document's orgIds, so nothing is fetched.
  EXPECT_FALSE(needsOrganizations(signedInAt("/organizations/o1", user({}, {"o1"}), {{"orgId", "o1"}})));
  EXPECT_TRUE(needsOrganizations(signedInAt("/login", user({"t1"}, {"o1"}))));
  EXPECT_FALSE(needsOrganizations(signedInAt("/login", user({"t1"}))));
  EXPECT_FALSE(needsOrganizations(signedInAt("/login?redirect=/teams", user({}, {"o1"}))));
  // t1 is still held, so the last team wins; in the next case the user holds only t2, and the
  // leagues come into play.
  EXPECT_FALSE(needsOrganizations(lastTeam(signedInAt("/login", user({"t1"}, {"o1"})), "t1")));
  EXPECT_TRUE(needsOrganizations(lastTeam(signedInAt("/login", user({"t2"}, {"o1"})), "t1")));
  RedirectInput invited = signedInAt("/login", user({}, {"o1"}));
  invited.pendingInviteLocation = QStringLiteral("/join?code=X");
  EXPECT_FALSE(needsOrganizations(invited));
  // Without a document or a signed-in user there are no ids to compare, so the answer is no.
  EXPECT_FALSE(needsOrganizations(at("/login", UserState::signedIn)));
  EXPECT_FALSE(needsOrganizations(at("/teams/t5", UserState::signedOut, {{"teamId", "t5"}})));
}

}  // namespace
}  // namespace qv::app
