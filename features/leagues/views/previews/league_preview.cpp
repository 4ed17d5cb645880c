/*
 * Shows a single league screen filled with made-up data, chosen by a name such as "league-tools"
 * or "league-tools-dark". The constructor signs a user up and seeds the documents that
 * leagueDocumentsFor() builds around that user's id, then sets up the league routes and starts at
 * the one the name stands for. Documents and start locations are tied together by fixed ids: the
 * league "metro", the game "p1" and the bracket "b1" appear in both and have to change together.
 * Times are set relative to now, so games stay upcoming or past whenever the preview is run.
 */
#include "features/leagues/views/previews/league_preview.h"

#include <chrono>

#include "features/leagues/views/admins/admins_pages.h"
#include "features/leagues/views/create/create_league_screen.h"
#include "features/leagues/views/home/league_pages.h"
#include "platform/docdb/timestamp.h"
#include "platform/router/router.h"

namespace qv::leagues {

namespace {

namespace docdb = platform::docdb;
namespace router = platform::router;
using teams::previews::Documents;

// One row yields a team document, its members, a dues request and a payment for each player. Of
// owedCents only whether it is above zero counts: it makes every third player unpaid, while the
// amounts themselves are written as 6000 in the documents.
struct PreviewTeam {
  const char* id;
  const char* name;
  const char* accent;
  const char* manager;  // none when empty
  int players;
  qint64 owedCents;  // on the league request, per unpaid player
};

// The ids are used again below in the seasons, divisions, games and bracket, so a team can't be
// renumbered here alone. Two rows hold special cases: t4 has no manager, and t1 is the one team
// with unpaid dues. Together the teams have 112 players.
const PreviewTeam kTeams[] = {
    {"t1", "Harbor Hawks", "#E8A33D", "Dana Okoro", 14, 6000},
    {"t2", "Metro Lions", "#10B981", "Oriel Haddad", 12, 0},
    {"t3", "Northgate Comets", "#8B5CF6", "Priya Nair", 11, 0},
    {"t4", "Eastside Foxes", "#F43F5E", "", 9, 0},
    {"t5", "Riverbend United", "#0EA5E9", "Leo Santos", 15, 0},
    {"t6", "Quarry Rovers", "#A3A3A3", "Ines Duarte", 13, 0},
    {"t7", "Old Mill Athletic", "#EAB308", "Sam Whitfield", 10, 0},
    {"t8", "Kingsway Strikers", "#14B8A6", "Hana Kim", 12, 0},
    {"t9", "Westfield Harriers", "#6366F1", "Jonas Berg", 16, 0},
};

// Reads the clock at each call, so two calls with the same offset differ slightly. Documents that
// should share one moment use a stored value, as `created` does.
docdb::Value at(std::chrono::system_clock::duration offset) {
  return docdb::Timestamp::fromTimePoint(std::chrono::system_clock::now() + offset);
}

// Returns pairs of document path and fields. The given user becomes the league's owner and the
// creator of what is seeded, so the screens are seen with an owner's rights.
Documents leagueDocumentsFor(const QString& uid) {
  using std::chrono::hours;
  // Sixty days ago, before the spring season's start, so the league and its teams are older than
  // the season they play in.
  const docdb::Value created = at(-hours(24 * 60));
  docdb::Array teamIds;
  for (const PreviewTeam& team : kTeams) teamIds.push_back(docdb::Value(QString::fromLatin1(team.id)));
  // These entries cover cases the screens have to tell apart. Invite i2 has no expiry, while i3
  // was made 20 days ago and ran out 6 days ago. Log entry e4 has no actor name and an action
  // called "someFutureAction". The spring season began 16 days ago, which puts today in the third
  // of its 10 weeks. The divisions leave out t4, t7 and t9, and the finished fall season leaves
  // out t9.
  Documents documents{
      {"users/" + uid, {{"displayName", "Ada Lovelace"}, {"orgIds", docdb::Array{"metro"}}}},
      {"organizations/metro",
       {{"name", "Metro Sunday League"},
        {"createdBy", uid},
        {"ownerUid", uid},
        {"createdAt", created},
        {"sport", "soccer"},
        {"teamIds", teamIds},
        {"colorHex", "#1F5FA8"},
        {"currentSeasonId", "spring"}}},
      {"organizations/metro/admins/" + uid,
       {{"uid", uid}, {"displayName", "Ada Lovelace"}, {"role", "owner"}, {"joinedAt", created}}},
      {"organizations/metro/admins/a2",
       {{"uid", "a2"}, {"displayName", "Marco Teague"}, {"role", "admin"}, {"joinedAt", created}}},
      {"organizations/metro/pendingInvites/i1",
       {{"code", "KXDE2345"},
        {"kind", "admin"},
        {"email", "sam@example.com"},
        {"createdBy", uid},
        {"createdAt", at(-hours(30))},
        {"expiresAt", at(hours(24 * 12))},
        {"claimed", false}}},
      {"organizations/metro/pendingInvites/i2",
       {{"code", "TMCD7788"}, {"kind", "team"}, {"createdBy", uid}, {"createdAt", at(-hours(2))}, {"claimed", false}}},
      {"organizations/metro/pendingInvites/i3",
       {{"code", "CPTN4455"},
        {"kind", "captain"},
        {"teamName", "Harbor FC"},
        {"email", "kim@example.com"},
        {"createdBy", uid},
        {"createdAt", at(-hours(24 * 20))},
        {"expiresAt", at(-hours(24 * 6))},
        {"claimed", false}}},
      {"organizations/metro/auditLog/e1",
       {{"actorUid", uid},
        {"actorName", "Ada Lovelace"},
        {"action", "invitedAdmin"},
        {"targetName", "sam@example.com"},
        {"createdAt", at(-hours(30))}}},
      {"organizations/metro/auditLog/e2",
       {{"actorUid", "a2"},
        {"actorName", "Marco Teague"},
        {"action", "unlinkedTeam"},
        {"targetName", "Rovers"},
        {"createdAt", at(-hours(50))}}},
      {"organizations/metro/auditLog/e3",
       {{"actorUid", uid},
        {"actorName", "Ada Lovelace"},
        {"action", "startedSeason"},
        {"targetName", "Spring 2027"},
        {"createdAt", at(-hours(24 * 16))}}},
      {"organizations/metro/auditLog/e4",
       {{"actorUid", uid}, {"action", "someFutureAction"}, {"createdAt", at(-hours(24 * 40))}}},
      {"organizations/metro/seasons/spring",
       {{"name", "Spring 2027"}, {"createdAt", created}, {"startDate", at(-hours(24 * 16))}, {"weekCount", 10}}},
      {"organizations/metro/seasons/fall",
       {{"name", "Fall 2026"},
        {"createdAt", at(-hours(24 * 200))},
        {"status", "completed"},
        {"teamIds", docdb::Array{"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"}},
        {"championTeamId", "t2"}}},
      {"organizations/metro/divisions/d1",
       {{"name", "Premier"},
        {"seasonId", "spring"},
        {"teamIds", docdb::Array{"t1", "t2", "t3", "t5"}},
        {"createdAt", created}}},
      {"organizations/metro/divisions/d2",
       {{"name", "Championship"},
        {"seasonId", "spring"},
        {"teamIds", docdb::Array{"t6", "t8"}},
        {"createdAt", created}}},
      {"organizations/metro/pendingInvites/i1",
       {{"code", "K7PX2QMN"},
        {"kind", "admin"},
        {"email", "iris@example.com"},
        {"createdBy", uid},
        {"createdAt", created},
        {"claimed", false}}},
  };
  // Appends a game without score or status; a negative hoursAhead puts it in the past. The new
  // game is then the last document, and played() and bracketGame() rely on that to add their own
  // fields through documents.back().
  const auto game = [&](const char* id, const char* home, const char* away, int hoursAhead) {
    const auto nameOf = [](const char* teamId) {
      for (const PreviewTeam& team : kTeams) {
        // The ids are C strings, so they are compared by content; == would compare addresses. An
        // id that isn't in kTeams gives an empty name, not an error.
        if (qstrcmp(team.id, teamId) == 0) return QString::fromLatin1(team.name);
      }
      return QString();
    };
    // True for more than 0 and less than 40 hours ahead: g1 at 30 and g4 at 31 get the first
    // location, while g2 at 76, g3 at 288 and the past games get the other.
    const bool soon = hoursAhead > 0 && hoursAhead < 40;
    documents.push_back({QStringLiteral("organizations/metro/games/") + id,
                         {{"seasonId", "spring"},
                          {"homeTeamId", home},
                          {"awayTeamId", away},
                          {"homeTeamName", nameOf(home)},
                          {"awayTeamName", nameOf(away)},
                          {"startTime", at(hours(hoursAhead))},
                          {"location", soon ? "Lakeside Rink · Pitch 2" : "Harbour Field"},
                          {"createdBy", uid},
                          {"createdAt", created}}});
  };
  game("g1", "t2", "t3", 30);
  game("g2", "t5", "t6", 76);
  game("g3", "t7", "t8", 24 * 12);
  game("g4", "t4", "t9", 31);
  // Makes the game first and then completes it in place. The days are turned into negative hours,
  // so 2 days ago becomes -48.
  const auto played = [&](const char* id, const char* home, const char* away, int daysAgo, int homeScore,
                          int awayScore) {
    game(id, home, away, -24 * daysAgo);
    documents.back().second.insert_or_assign("homeScore", homeScore);
    documents.back().second.insert_or_assign("awayScore", awayScore);
    documents.back().second.insert_or_assign("status", "finalScore");
  };
  // The results give a win, a loss and a draw to look at: t1 wins both its games, 3:1 and 4:2, t9
  // loses 0:5, and t3 and t4 draw 0:0. The "league-result" preview opens p1 by its id.
  played("p1", "t1", "t2", 2, 3, 1);
  played("p2", "t3", "t4", 2, 0, 0);
  played("p3", "t5", "t1", 9, 2, 4);
  played("p4", "t6", "t7", 9, 1, 2);
  played("p5", "t8", "t9", 9, 5, 0);
  // The playoffs seeded a day ago from the top eight: two quarterfinals
  // played, the first semifinal drawn.
  docdb::Array seeds;
  // The order is the seeding, and t9 is left out. In the four quarterfinals below the two seeds
  // add up to nine: 1 and 8, 4 and 5, 2 and 7, 3 and 6.
  for (const char* id : {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"}) seeds.push_back(docdb::Value(id));
  documents.push_back({"organizations/metro/brackets/b1",
                       {{"name", "Playoffs"},
                        {"seasonId", "spring"},
                        {"seedTeamIds", seeds},
                        {"createdBy", uid},
                        {"createdAt", at(-hours(24))}}});
  // Rounds and slots count from zero. The winners of slots 0 and 1 in round 0 meet in slot 0 of
  // round 1, so s1 pairs t1, who won q1 by 3:1, with t5, who won q2 by 2:1.
  const auto bracketGame = [&](const char* id, const char* home, const char* away, int round, int slot) {
    game(id, home, away, -24);
    documents.back().second.insert_or_assign("bracketId", "b1");
    documents.back().second.insert_or_assign("bracketRound", round);
    documents.back().second.insert_or_assign("bracketSlot", slot);
  };
  bracketGame("q1", "t1", "t8", 0, 0);
  // Goes to q1 only because it is the last document at this point; nothing may be appended between
  // bracketGame() and these lines.
  documents.back().second.insert_or_assign("homeScore", 3);
  documents.back().second.insert_or_assign("awayScore", 1);
  documents.back().second.insert_or_assign("status", "finalScore");
  bracketGame("q2", "t4", "t5", 0, 1);
  documents.back().second.insert_or_assign("homeScore", 1);
  documents.back().second.insert_or_assign("awayScore", 2);
  documents.back().second.insert_or_assign("status", "finalScore");
  // This quarterfinal and the next get no score, so there is no second semifinal yet.
  bracketGame("q3", "t2", "t7", 0, 2);
  bracketGame("q4", "t3", "t6", 0, 3);
  bracketGame("s1", "t1", "t5", 1, 0);
  for (const PreviewTeam& team : kTeams) {
    const QString teamPath = QStringLiteral("teams/") + team.id;
    documents.push_back({teamPath,
                         {{"name", team.name},
                          {"createdBy", uid},
                          {"createdAt", created},
                          {"orgId", "metro"},
                          {"currentSeasonId", "s1"},
                          {"sport", "soccer"},
                          {"jersey", docdb::Map{{"accentHex", team.accent}}}}});
    // Tests the first character, so the empty name of t4 adds no coach and that team is shown
    // without a manager.
    if (*team.manager) {
      documents.push_back({teamPath + "/members/m",
                           {{"uid", "m"}, {"role", "coach"}, {"displayName", team.manager}, {"joinedAt", created}}});
    }
    // The ids start at p0 again in each team, and the payments below use the same ones: t1 has p0
    // to p13.
    for (int i = 0; i < team.players; ++i) {
      const QString player = QStringLiteral("p%1").arg(i);
      documents.push_back(
          {teamPath + "/members/" + player, {{"uid", player}, {"role", "player"}, {"joinedAt", created}}});
    }
    // The path's "s1" is the team's own currentSeasonId, set above, and not the league's season
    // "spring". The due date lies 3 days back, so whatever is unpaid is already overdue.
    const QString request = teamPath + "/seasons/s1/paymentRequests/dues";
    documents.push_back({request,
                         {{"title", "League dues"},
                          {"amountCents", 6000},
                          {"createdBy", uid},
                          {"createdAt", created},
                          {"category", "league"},
                          {"dueDate", at(-hours(24 * 3))}}});
    for (int i = 0; i < team.players; ++i) {
      const QString player = QStringLiteral("p%1").arg(i);
      // With the 14 players of t1, the indexes 0, 3, 6, 9 and 12 owe: 5 times 6000, or 30000
      // cents. The other nine have paid 54000. In the other teams owedCents is 0 and everyone has
      // paid.
      const bool owes = team.owedCents > 0 && i % 3 == 0;
      const qint64 paid = owes ? 0 : 6000;
      docdb::Array entries;
      // An unpaid player keeps an empty list, so the entries add up to paidCents in both cases.
      if (paid)
        entries.push_back(
            docdb::Map{{"amountCents", paid}, {"paidAt", created}, {"markedBy", uid}, {"method", nullptr}});
      documents.push_back({request + "/payments/" + player,
                           {{"uid", player},
                            {"status", owes ? "unpaid" : "paid"},
                            {"paidAt", nullptr},
                            {"markedBy", uid},
                            {"method", nullptr},
                            {"amountDueCents", 6000},
                            {"paidCents", paid},
                            {"entries", entries}}});
    }
  }
  return documents;
}

// "-dark" has five characters, so "league-home-dark" becomes "league-home"; a name without that
// ending comes back unchanged.
QString baseOf(const QString& screen) { return screen.endsWith(QLatin1String("-dark")) ? screen.chopped(5) : screen; }

}  // namespace

// Each name here except "league-home" has its own start location in the constructor. A name added
// only here would open the league's home, which is the default there.
bool LeaguePreview::knows(const QString& screen) {
  const QString base = baseOf(screen);
  return base == QLatin1String("league-home") || base == QLatin1String("league-rollup") ||
         base == QLatin1String("league-tools") || base == QLatin1String("league-schedule") ||
         base == QLatin1String("league-standings") || base == QLatin1String("league-result") ||
         base == QLatin1String("league-game-create") || base == QLatin1String("league-bracket") ||
         base == QLatin1String("league-seasons") || base == QLatin1String("league-new-season") ||
         base == QLatin1String("league-divisions") || base == QLatin1String("league-admins") ||
         base == QLatin1String("league-invites") || base == QLatin1String("league-activity") ||
         base == QLatin1String("league-join") || base == QLatin1String("league-create");
}

LeaguePreview::LeaguePreview(const QString& screen, QWidget* parent) : RoutedPreview(parent) {
  // Comes before the routes are shown, since their pages read the league that is seeded here.
  teams::previews::signUpAndSeed(&leagueDocumentsFor);
  const QString base = baseOf(screen);
  router::RouterConfig config;
  // The league screens can push a route by name, so the names have to match the ones they use.
  // Labelled routes get just a path and a label, for places that links lead to but that this
  // preview doesn't build.
  config.routes = {
      {.path = "/organizations/create", .name = "create-organization", .builder = createLeaguePage()},
      {.path = "/organizations/:orgId", .name = "league", .builder = leagueHomePage({})},
      {.path = "/organizations/:orgId/tools", .name = "league-tools", .builder = leagueToolsPage()},
      {.path = "/organizations/:orgId/payments", .name = "org-payments-rollup", .builder = leagueDuesRollupPage()},
      {.path = "/organizations/:orgId/schedule", .name = "league-schedule", .builder = leagueSchedulePage()},
      {.path = "/organizations/:orgId/standings", .name = "org-standings", .builder = leagueStandingsPage()},
      {.path = "/organizations/:orgId/schedule/new", .name = "league-game-create", .builder = leagueGameCreatePage()},
      {.path = "/organizations/:orgId/brackets/:bracketId", .name = "org-bracket", .builder = leagueBracketPage()},
      {.path = "/organizations/:orgId/seasons", .name = "org-season-history", .builder = leagueSeasonHistoryPage()},
      {.path = "/organizations/:orgId/seasons/new", .name = "org-new-season", .builder = leagueNewSeasonPage()},
      {.path = "/organizations/:orgId/divisions", .name = "org-divisions", .builder = leagueDivisionsPage()},
      {.path = "/organizations/:orgId/schedule/:gameId/result",
       .name = "league-game-result",
       .builder = leagueGameResultPage()},
      teams::previews::labelledRoute("/teams", "teams"),
      teams::previews::labelledRoute("/teams/:teamId/roster", "roster"),
      {.path = "/organizations/:orgId/admins", .name = "org-admins", .builder = leagueAdminsPage()},
      {.path = "/organizations/:orgId/invites", .name = "org-pending-invites", .builder = leaguePendingInvitesPage()},
      {.path = "/organizations/:orgId/activity", .name = "org-audit-log", .builder = leagueActivityLogPage()},
      {.path = "/organizations/join", .name = "join-organization", .builder = joinOrganizationPage()},
      teams::previews::labelledRoute("/organizations/:orgId/import", "org-import-teams"),
  };
  // The name equals one of the values below at most, so only one part is added:
  // "league-result-dark" ends up at /organizations/metro/schedule/p1/result. With no match the
  // league's home stays.
  config.initialLocation = QStringLiteral("/organizations/metro");
  if (base == QLatin1String("league-rollup")) config.initialLocation += QStringLiteral("/payments");
  if (base == QLatin1String("league-tools")) config.initialLocation += QStringLiteral("/tools");
  if (base == QLatin1String("league-schedule")) config.initialLocation += QStringLiteral("/schedule");
  if (base == QLatin1String("league-standings")) config.initialLocation += QStringLiteral("/standings");
  if (base == QLatin1String("league-result")) config.initialLocation += QStringLiteral("/schedule/p1/result");
  if (base == QLatin1String("league-game-create")) config.initialLocation += QStringLiteral("/schedule/new");
  if (base == QLatin1String("league-bracket")) config.initialLocation += QStringLiteral("/brackets/b1");
  if (base == QLatin1String("league-seasons")) config.initialLocation += QStringLiteral("/seasons");
  if (base == QLatin1String("league-new-season")) config.initialLocation += QStringLiteral("/seasons/new");
  if (base == QLatin1String("league-divisions")) config.initialLocation += QStringLiteral("/divisions");
  if (base == QLatin1String("league-admins")) config.initialLocation += QStringLiteral("/admins");
  if (base == QLatin1String("league-invites")) config.initialLocation += QStringLiteral("/invites");
  if (base == QLatin1String("league-activity")) config.initialLocation += QStringLiteral("/activity");
  // This location and the next replace the whole path instead of adding to it, because joining and
  // creating don't happen inside the seeded league.
  if (base == QLatin1String("league-join")) config.initialLocation = QStringLiteral("/organizations/join?code=kxde");
  if (base == QLatin1String("league-create")) config.initialLocation = QStringLiteral("/organizations/create");
  // Dark mode is read from the full name, as the ending is already cut off in `base`.
  showRoutes(std::move(config), screen.endsWith(QLatin1String("-dark")));
}

}  // namespace qv::leagues
