/*
 * Shows one membership screen over an in-memory backend filled with two made-up teams and their
 * invites. The constructor signs a user up and writes the documents made for the new uid, then
 * sets up the routes and starts at the location that belongs to the screen's name. Seeding has to
 * come first, because it starts the backend app that the shown pages read. Routes outside the
 * preview get labelled pages, so that leaving a screen still lands somewhere.
 */
#include "features/teams/views/previews/membership_preview.h"

#include <QVBoxLayout>

#include "core/ui/layout/themed_text.h"
#include "features/teams/views/invites/invite_screen.h"
#include "features/teams/views/join/join_team_screen.h"
#include "features/teams/views/pending_invites/pending_invites_list.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

namespace qv::teams {

namespace {

namespace docdb = platform::docdb;
namespace router = platform::router;

// Negative hours give a time in the past. The cast cuts to whole minutes, so 0.5 becomes 30.
docdb::Value hoursFromNow(double hours) {
  const auto at = std::chrono::system_clock::now() + std::chrono::minutes(int(hours * 60));
  return docdb::Timestamp::fromTimePoint(at);
}

// An address makes a single-use invite, an empty string an open one with 50 uses. The e-mail must
// not be null, since its first character is read.
docdb::Map inviteOf(const QString& uid, const char* code, const char* role, const char* email, double ageHours,
                    int useCount) {
  // An invite runs for 14 days from its creation: at an age of 480 hours, expiresAt is 336 - 480 =
  // -144 hours, so it ran out six days ago.
  docdb::Map invite{{"code", code},
                    {"role", role},
                    {"createdBy", uid},
                    {"createdAt", hoursFromNow(-ageHours)},
                    {"expiresAt", hoursFromNow(14 * 24 - ageHours)},
                    {"maxUses", *email ? 1 : 50},
                    {"useCount", useCount},
                    {"claimed", false}};
  // An open invite lacks these two keys altogether instead of holding empty values.
  if (*email) {
    invite.insert_or_assign("email", email);
    invite.insert_or_assign("lastSentAt", hoursFromNow(-ageHours));
  }
  return invite;
}

// The rovers' invites differ in state: partly used, sent a day ago, sent six days ago, and both
// expired and used up. The comets belong to another user and don't have the new one as a member,
// so there is a team left to join; their invite is addressed to the e-mail that signUpAndSeed
// registers.
previews::Documents documentsFor(const QString& uid) {
  const docdb::Value created = hoursFromNow(-24 * 30);
  return {
      {"users/" + uid, {{"displayName", "Ada Lovelace"}, {"teamIds", docdb::Array{"rovers"}}}},
      {"teams/rovers", {{"name", "Riverside Rovers"}, {"createdBy", uid}, {"createdAt", created}, {"sport", "hockey"}}},
      {"teams/rovers/members/" + uid,
       {{"uid", uid}, {"displayName", "Ada Lovelace"}, {"role", "admin"}, {"joinedAt", created}}},
      {"teams/rovers/pendingInvites/K7QPM2XD", inviteOf(uid, "K7QPM2XD", "player", "", 3, 3)},
      {"teams/rovers/pendingInvites/R4WNE8TZ", inviteOf(uid, "R4WNE8TZ", "captain", "sam.lee@example.com", 26, 0)},
      {"teams/rovers/pendingInvites/H9CVB3JS", inviteOf(uid, "H9CVB3JS", "coach", "cy@example.com", 24 * 6, 0)},
      {"teams/rovers/pendingInvites/M2DXF6QP", inviteOf(uid, "M2DXF6QP", "player", "", 24 * 20, 50)},
      {"teams/comets",
       {{"name", "Harbour Comets"}, {"createdBy", "cleo"}, {"createdAt", created}, {"sport", "soccer"}}},
      {"teams/comets/members/cleo", {{"uid", "cleo"}, {"role", "admin"}, {"joinedAt", created}}},
      {"teams/comets/pendingInvites/JN5TQ8WA", inviteOf("cleo", "JN5TQ8WA", "player", "ada@example.com", 5, 0)},
  };
}

// The list under its heading, as the settings' sheet shows it.
router::PageBuilder pendingInvitesPage() {
  return [](const router::RouteState& state) {
    auto page = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(page.get());
    column->setContentsMargins(28, 26, 28, 26);
    column->setSpacing(14);
    // Created without a parent; the layout hands it to the page, which the unique_ptr owns until
    // it is moved into the result.
    column->addWidget(new core::ui::ThemedText(QStringLiteral("Pending invites"),
                                               [](const core::AppTheme& theme) { return theme.text.titleLarge; }));
    column->addWidget(new PendingInvitesList(state.pathParameter(QStringLiteral("teamId"))), 1);
    return router::Page{.widget = std::move(page)};
  };
}

// The code in the join location must match the comets invite seeded above. Any other name falls
// through to the pending invites, so callers should ask knows() first.
QString locationOf(const QString& screen) {
  if (screen == QLatin1String("invite")) return QStringLiteral("/teams/rovers/invite");
  if (screen == QLatin1String("join")) return QStringLiteral("/join?code=JN5TQ8WA");
  return QStringLiteral("/teams/rovers/pending-invites");
}

}  // namespace

bool MembershipPreview::knows(const QString& screen) {
  return screen == QLatin1String("invite") || screen == QLatin1String("join") ||
         screen == QLatin1String("pending-invites");
}

MembershipPreview::MembershipPreview(const QString& screen, std::vector<backend::ServerFeature> serverFeatures,
                                     QWidget* parent)
    : RoutedPreview(parent) {
  // Returns only when all documents are written, so the first page already finds them.
  previews::signUpAndSeed(&documentsFor, std::move(serverFeatures));

  router::RouterConfig config;
  config.routes = {
      previews::labelledRoute("/teams", "teams"),
      {.path = "/teams/:teamId/invite", .name = "invite", .builder = invitePage()},
      {.path = "/join", .name = "join", .builder = joinTeamPage({})},
      {.path = "/teams/:teamId/pending-invites", .name = "pending-invites", .builder = pendingInvitesPage()},
      previews::labelledRoute("/teams/:teamId/roster", "roster"),
      previews::labelledRoute("/teams/:teamId/onboarding", "team-onboarding"),
      previews::labelledRoute("/login", "login"),
      previews::labelledRoute("/register", "register"),
  };
  config.initialLocation = locationOf(screen);
  showRoutes(std::move(config));
}

}  // namespace qv::teams
