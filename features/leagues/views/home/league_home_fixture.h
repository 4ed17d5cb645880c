/*
 * Seeds one league, "o1", and signs in the admin who owns it, then puts the league's pages on a
 * router at a chosen window width. A test first writes its data with the helpers, with myLeagues
 * giving the admin's user document its league list, and then calls startLeague, which wires the
 * hooks and goes to a location. The hooks write into lastViewed and surfaceSaves, so a test can
 * read afterwards what the home asked to have remembered. The same helpers also work after the
 * start, to change data under a page that is showing.
 */
#pragma once

// The league screens on a test router through the access rules: the
// league's routes with their real pages, labelled pages where they lead,
// and an admin signed in whose user document names the league.

#include "backend/dues/dues_server.h"
#include "backend/leagues/leagues_server.h"
#include "features/import/state/import_device_providers.h"
#include "features/leagues/data/leagues_fixture.h"
#include "features/leagues/views/home/league_pages.h"
#include "features/teams/state/teams_screen_fixture.h"
#include "platform/device/testing/recording_share_service.h"

namespace qv::leagues::testing {

class LeagueScreenTest : public teams::testing::TeamsScreenTest {
 protected:
  // The admin is signed in first because the league and its admin record both need the uid that
  // signIn returns. No user document is written here, so the league list stays unset until
  // myLeagues.
  LeagueScreenTest()
      : TeamsScreenTest({&backend::dues::installDuesServer, &backend::leagues::installLeaguesServer},
                        {importing::importShareServiceProvider.overrideWithValue(&savedFiles)}) {
    admin = harness.signIn("alan");
    leagues.organization("o1", {{"name", "Metro"}, {"createdBy", admin}, {"sport", "soccer"}});
    leagues.admin("o1", admin, "owner");
  }

  // The user document with these leagues.
  void myLeagues(docdb::Array orgIds) {
    // Writes the league list as a whole: an empty array takes the admin out of the league's list.
    leagues.user(admin, {{"displayName", "Alan"}, {"orgIds", std::move(orgIds)}});
    harness.settle();
  }
  // A team of o1 with a coach and `players` players.
  void leagueTeam(const QString& teamId, const QString& name, int players = 0) {
    // The team names o1 as its league, but o1 does not list the team until linkTeams does.
    leagues.team(teamId, {{"name", name}, {"orgId", "o1"}});
    leagues.set(
        "teams/" + teamId + "/members/c" + teamId,
        {{"uid", "c" + teamId}, {"role", "coach"}, {"displayName", "Coach " + teamId}, {"joinedAt", leagues.stamp(0)}});
    // Player ids join the team id and the index: two players of t1 are "pt10" and "pt11".
    for (int i = 0; i < players; ++i) leagues.member(teamId, QStringLiteral("p%1%2").arg(teamId).arg(i), "player");
  }
  void linkTeams(docdb::Array teamIds) {
    // Replaces the whole teamIds array, so a caller adding a team passes the earlier ids again.
    // The update leaves the league's other fields as they were.
    harness.await(harness.trusted().doc("organizations/o1").update({{"teamIds", std::move(teamIds)}}));
    harness.settle();
  }

  void startLeague(int width, const QString& location = QStringLiteral("/organizations/o1")) {
    // The hooks capture this test object, which keeps their results in place of device
    // preferences.
    LeagueHomeHooks hooks{
        .lastViewedLeague = [this](platform::state::Container&) { return lastViewed; },
        .saveLastViewedLeague = [this](platform::state::Container&, const QString& orgId) { lastViewed = orgId; },
        .saveLeagueSurface = [this](platform::state::Container&) { ++surfaceSaves; },
        .sectionPage = [](LeagueSection section, const QString&) -> QWidget* {
          auto* page = new QWidget;
          page->setObjectName(QStringLiteral("section_") + core::enumName(section));
          return page;
        }};
    using teams::testing::labelledRoute;
    // Pages move by route name as well as by path, such as "teams" and "league-tools" from the
    // home, so the names here must match the ones the pages use.
    startRouter(
        {labelledRoute("/teams", "teams"),
         {.path = "/organizations/:orgId", .name = "league", .builder = leagueHomePage(hooks)},
         {.path = "/organizations/:orgId/tools", .name = "league-tools", .builder = leagueToolsPage()},
         {.path = "/organizations/:orgId/payments", .name = "org-payments-rollup", .builder = leagueDuesRollupPage()},
         {.path = "/organizations/:orgId/settings", .name = "org-settings", .builder = leagueSettingsPage()},
         {.path = "/organizations/:orgId/schedule", .name = "league-schedule", .builder = leagueSchedulePage()},
         {.path = "/organizations/:orgId/standings", .name = "org-standings", .builder = leagueStandingsPage()},
         {.path = "/organizations/:orgId/schedule/new",
          .name = "league-game-create",
          .builder = leagueGameCreatePage()},
         {.path = "/organizations/:orgId/schedule/:gameId/result",
          .name = "league-game-result",
          .builder = leagueGameResultPage()},
         {.path = "/organizations/:orgId/brackets/:bracketId", .name = "org-bracket", .builder = leagueBracketPage()},
         {.path = "/organizations/:orgId/seasons", .name = "org-season-history", .builder = leagueSeasonHistoryPage()},
         {.path = "/organizations/:orgId/seasons/new", .name = "org-new-season", .builder = leagueNewSeasonPage()},
         {.path = "/organizations/:orgId/divisions", .name = "org-divisions", .builder = leagueDivisionsPage()},
         {.path = "/organizations/:orgId/teams/:teamId/turnover",
          .name = "org-roster-turnover",
          .builder = leagueRosterTurnoverPage()},
         labelledRoute("/organizations/:orgId/admins", "org-admins"),
         labelledRoute("/organizations/:orgId/import", "org-import-teams"),
         labelledRoute("/organizations/:orgId/invites", "org-pending-invites"),
         labelledRoute("/teams/:teamId/roster", "roster")},
        width);
    go(location);
  }

  // Uses the harness of the base class, which is constructed before this member.
  LeagueSeeds leagues{harness};
  // What the league's pages save as files (the standings export); the
  // harness reads it only after construction.
  platform::device::RecordingShareService savedFiles;
  QString admin;
  // Empty at the start, which is what lets the home offer its picker to an admin of two leagues or
  // more.
  std::optional<QString> lastViewed;
  int surfaceSaves = 0;
};

}  // namespace qv::leagues::testing
