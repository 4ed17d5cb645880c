#include "features/teams/views/previews/team_screens_preview.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/backend/backend_app.h"
#include "core/backend/backend_providers.h"
#include "core/errors/snackbar_messenger.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "features/teams/views/create/create_team_screen.h"
#include "features/teams/views/jersey/jersey_designer_args.h"
#include "features/teams/views/jersey/jersey_designer_page.h"
#include "features/teams/views/my_teams/my_teams_screen.h"
#include "features/teams/views/onboarding/team_onboarding_screen.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace qv::teams {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
namespace router = platform::router;

router::Route labelledRoute(const char* path, const char* name) {
  router::PageBuilder builder = [](const router::RouteState& state) {
    auto label = std::make_unique<QLabel>(state.name + QStringLiteral("\n") + state.location);
    label->setAlignment(Qt::AlignCenter);
    return router::Page{.widget = std::move(label)};
  };
  return {.path = QString::fromLatin1(path), .name = QString::fromLatin1(name), .builder = std::move(builder)};
}

async::Task<> seed(docdb::Database& database, QString uid) {
  const auto now = std::chrono::system_clock::now();
  const docdb::Value created = docdb::Timestamp::fromTimePoint(now);
  const docdb::Value ended = docdb::Timestamp::fromTimePoint(now - std::chrono::hours(24 * 40));
  const docdb::Value next = docdb::Timestamp::fromTimePoint(now + std::chrono::hours(50));
  const docdb::Map jersey{{"pattern", "hoops"}, {"shirtHex", "#1B2A4A"}, {"accentHex", "#E8A33D"}};
  const std::vector<std::pair<QString, docdb::Map>> documents{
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
  for (const auto& [path, data] : documents) {
    const docdb::DocumentReference document = database.doc(path);
    docdb::SetOptions replace;
    async::Task<> writing = document.set(data, replace);
    co_await std::move(writing);
  }
}

async::Task<> signInAndSeed(core::BackendApp& app) {
  async::Task<platform::auth::UserCredential> signingUp =
      app.auth().createUserWithEmailAndPassword(QStringLiteral("ada@example.com"), QStringLiteral("preview-password"));
  const platform::auth::UserCredential credential = co_await std::move(signingUp);
  std::shared_ptr<docdb::Database> trusted = app.firestore().trusted();
  async::Task<> seeding = seed(*trusted, credential.user.uid);
  co_await std::move(seeding);
}

}  // namespace

bool TeamScreensPreview::knows(const QString& screen) {
  return screen == QLatin1String("my-teams") || screen == QLatin1String("create-team") ||
         screen == QLatin1String("jersey-designer");
}

TeamScreensPreview::TeamScreensPreview(const QString& screen, QWidget* parent) : QWidget(parent) {
  core::BackendApp& app =
      core::BackendApp::initializeDefault({.hashStrength = platform::auth::PasswordHasher::Strength::interactive});
  async::waitFor(signInAndSeed(app));
  // Past the access rules: the preview has no server side installed.
  m_container = std::make_unique<platform::state::Container>(std::vector<platform::state::Override>{
      core::firebaseFirestoreProvider.overrideWith(
          [](platform::state::Ref&) { return core::BackendApp::defaultApp().firestore().trusted().get(); }),
  });

  router::RouterConfig config;
  config.routes = {
      {.path = "/teams", .name = "teams", .builder = myTeamsPage()},
      {.path = "/teams/create", .name = "create-team", .builder = createTeamPage()},
      {.path = "/teams/:teamId/jersey",
       .name = "jersey-designer",
       .builder = jerseyDesignerPage(),
       .redirect = jerseyDesignerRedirect()},
      {.path = "/teams/:teamId/onboarding", .name = "team-onboarding", .builder = teamOnboardingPage()},
      labelledRoute("/teams/:teamId/roster", "roster"),
      labelledRoute("/teams/:teamId/settings/team", "team-settings"),
      labelledRoute("/join", "join"),
      labelledRoute("/account/settings", "settings"),
      labelledRoute("/organizations/new", "create-organization"),
      labelledRoute("/organizations/:orgId", "league"),
  };
  config.initialLocation =
      screen == QLatin1String("create-team") ? QStringLiteral("/teams/create") : QStringLiteral("/teams");
  m_router = std::make_unique<router::Router>(std::move(config));

  platform::state::provideContainer(this, *m_container);
  auto* scope = new core::ThemeScope(core::lightTheme(), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scope);
  auto* inner = new QVBoxLayout(scope);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(new router::RouterView(*m_router, scope));
  new core::SnackbarMessenger(this);
  m_router->start();
  if (screen == QLatin1String("jersey-designer")) {
    m_router->go(QStringLiteral("/teams/rovers/jersey"), JerseyDesignerArgs{.sport = TeamSport::hockey, .setUp = true});
  }
}

TeamScreensPreview::~TeamScreensPreview() {
  // The views go before the router and container they read, and those
  // before the backend their providers hold.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  m_router.reset();
  m_container.reset();
  core::BackendApp::shutdownDefault();
}

}  // namespace qv::teams
