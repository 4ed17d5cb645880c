/*
 * Shows a team page over a seeded team with a past and a current season, seven players, one coming
 * game and one payment request. The constructor seeds the backend, registers the routes and opens
 * the location for the screen's name. Starting a season is a sheet and not a route, so that
 * preview opens the roster and raises the sheet over it a moment later. The player table drives
 * most of the data: each row becomes a membership, a roster entry, a payment and, where there is
 * an answer, a reply.
 */
#include "features/teams/views/previews/team_pages_preview.h"

#include <QTimer>

#include "features/teams/views/roster/roster_screen.h"
#include "features/teams/views/seasons/season_detail_screen.h"
#include "features/teams/views/seasons/season_history_screen.h"
#include "features/teams/views/seasons/start_season_sheet.h"
#include "features/teams/views/team_settings/team_settings_gate.h"
#include "platform/docdb/value.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/container.h"

namespace qv::teams {

namespace {

namespace docdb = platform::docdb;
namespace router = platform::router;

// One row of sample data. The strings must not be null, as the answer's first character is read
// and the others go straight into documents.
struct PreviewPlayer {
  const char* uid;
  const char* name;
  int number;
  const char* position;
  const char* answer;  // none when empty
  // Paid so far out of 12000 cents: 6000 is half.
  qint64 paidCents;
};

// The rows mix the cases a roster can show: three going, one maybe, one not going and two without
// an answer; three paid in full, two halfway and two not at all.
const PreviewPlayer kPlayers[] = {
    {"p1", "Maya Okafor", 9, "Center", "going", 12000}, {"p2", "Jonas Berg", 22, "Left Wing", "going", 12000},
    {"p3", "Priya Nair", 4, "Defense", "maybe", 6000},  {"p4", "Leo Santos", 31, "Goalie", "notGoing", 0},
    {"p5", "Hana Kim", 17, "Right Wing", "", 12000},    {"p6", "Sam Whitfield", 2, "Defense", "going", 0},
    {"p7", "Ines Duarte", 88, "Center", "", 6000},
};

previews::Documents teamPagesDocumentsFor(const QString& uid) {
  // Read once, so all seeded times are relative to the same moment.
  const auto now = std::chrono::system_clock::now();
  // The spring season is 20 days old and the fall one 200, so sorting by creation puts spring
  // first when newest leads.
  const docdb::Value created = docdb::Timestamp::fromTimePoint(now - std::chrono::hours(24 * 20));
  const docdb::Value fallCreated = docdb::Timestamp::fromTimePoint(now - std::chrono::hours(24 * 200));
  // About two days ahead, so the game stays upcoming while the preview is open.
  const docdb::Value next = docdb::Timestamp::fromTimePoint(now + std::chrono::hours(50));
  const docdb::Map jersey{{"pattern", "hoops"}, {"shirtHex", "#1B2A4A"}, {"accentHex", "#E8A33D"}};
  // Prefix for all documents of the current season. Its last part must equal the team's
  // currentSeasonId, or the pages would look for the roster elsewhere.
  const QString season = "teams/rovers/seasons/spring";
  // The signed-up user is the team's admin with a managerOnly roster entry, and gets neither a
  // reply nor a payment, unlike the players added below.
  previews::Documents documents{
      {"users/" + uid, {{"displayName", "Ada Lovelace"}, {"teamIds", docdb::Array{"rovers"}}}},
      {"teams/rovers",
       {{"name", "Riverside Rovers"},
        {"createdBy", uid},
        {"createdAt", fallCreated},
        {"currentSeasonId", "spring"},
        {"sport", "hockey"},
        {"jersey", jersey}}},
      {"teams/rovers/seasons/fall", {{"name", "Fall 2026"}, {"createdAt", fallCreated}}},
      {season, {{"name", "Spring 2027"}, {"createdAt", created}}},
      {"teams/rovers/members/" + uid,
       {{"uid", uid}, {"role", "admin"}, {"displayName", "Ada Lovelace"}, {"joinedAt", fallCreated}}},
      {season + "/rosterEntries/" + uid, {{"uid", uid}, {"managerOnly", true}}},
      {season + "/events/e1",
       {{"type", "game"},
        {"title", "vs Harbour Comets"},
        {"startTime", next},
        {"location", "Riverside Rink"},
        {"createdBy", uid},
        {"createdAt", created}}},
      {season + "/paymentRequests/r1",
       {{"title", "Ice time"}, {"amountCents", 12000}, {"createdBy", uid}, {"createdAt", created}}},
  };
  for (const PreviewPlayer& player : kPlayers) {
    const QString id = QString::fromLatin1(player.uid);
    documents.push_back({"teams/rovers/members/" + id,
                         {{"uid", id}, {"role", "player"}, {"displayName", player.name}, {"joinedAt", created}}});
    documents.push_back(
        {season + "/rosterEntries/" + id,
         {{"uid", id}, {"displayName", player.name}, {"jerseyNumber", player.number}, {"position", player.position}}});
    // An empty answer stores no reply document at all, rather than one with an empty status. This
    // applies to p5 and p7.
    if (*player.answer) {
      documents.push_back(
          {season + "/events/e1/rsvps/" + id, {{"uid", id}, {"status", player.answer}, {"respondedAt", created}}});
    }
    // Written even for players who have paid nothing. The status is "paid" only from the full
    // 12000, so p3 with 6000 stays "unpaid" and only paidCents tells of the part payment. The
    // limit, the amount due and the request's amountCents have to change together.
    documents.push_back({season + "/paymentRequests/r1/payments/" + id,
                         {{"uid", id},
                          {"status", player.paidCents >= 12000 ? "paid" : "unpaid"},
                          {"amountDueCents", 12000},
                          {"paidCents", player.paidCents}}});
  }
  return documents;
}

// Must stay the id used in the seeded paths and in the start locations below.
const QString kTeamId = QStringLiteral("rovers");

}  // namespace

// The season detail page has a route but no name here, as it needs a season id; it is reached by
// navigating within the preview.
bool TeamPagesPreview::knows(const QString& screen) {
  return screen == QLatin1String("roster") || screen == QLatin1String("team-settings") ||
         screen == QLatin1String("start-season") || screen == QLatin1String("season-history");
}

TeamPagesPreview::TeamPagesPreview(const QString& screen, QWidget* parent) : RoutedPreview(parent) {
  // No server sides are passed, so the backend runs without any.
  previews::signUpAndSeed(&teamPagesDocumentsFor);

  router::RouterConfig config;
  config.routes = {
      {.path = "/teams/:teamId/roster", .name = "roster", .builder = rosterPage()},
      {.path = "/teams/:teamId/settings/team", .name = "team-settings", .builder = teamSettingsPage()},
      {.path = "/teams/:teamId/seasons", .name = "season-history", .builder = seasonHistoryPage()},
      {.path = "/teams/:teamId/seasons/:seasonId", .name = "season-detail", .builder = seasonDetailPage()},
      previews::labelledRoute("/teams/:teamId/players/:uid", "player-detail"),
      previews::labelledRoute("/teams/:teamId/invite", "invite"),
      previews::labelledRoute("/teams/:teamId/settings", "team-settings-hub"),
      previews::labelledRoute("/teams/:teamId/jersey", "jersey-designer"),
      previews::labelledRoute("/teams", "teams"),
  };
  // The roster is the fallback, which also serves "start-season" as the page beneath its sheet.
  config.initialLocation = screen == QLatin1String("team-settings")    ? QStringLiteral("/teams/rovers/settings/team")
                           : screen == QLatin1String("season-history") ? QStringLiteral("/teams/rovers/seasons")
                                                                       : QStringLiteral("/teams/rovers/roster");
  showRoutes(std::move(config));
  if (screen == QLatin1String("start-season")) {
    // The delay lets the event loop run, and the roster come up, before the sheet opens. Passing
    // this as the context drops the timer if the preview is deleted first, so the lambda can't run
    // on a dead widget.
    QTimer::singleShot(100, this, [this] { openStartSeasonSheet(this, kTeamId); });
  }
}

}  // namespace qv::teams
