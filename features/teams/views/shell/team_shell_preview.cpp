/*
 * Shows the team shell on its own, over a default backend seeded with one user and two teams, with
 * plain labels as pages. The constructor works in dependency order: backend and data, then the
 * container, the router, the views that read both, and last the router's start. The destructor
 * takes these down in reverse. Because the default backend is shared by the whole process, the
 * preview both initialises it and shuts it down.
 */
#include "features/teams/views/shell/team_shell_preview.h"

#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

#include "core/backend/backend_app.h"
#include "core/backend/backend_providers.h"
#include "core/errors/snackbar_messenger.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "features/teams/views/shell/team_shell_route.h"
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

// Prints the route name and location on the page, so the screen tells which tab and team it was
// built for.
router::PageBuilder labelledPage() {
  return [](const router::RouteState& state) {
    auto label = std::make_unique<QLabel>(state.name + QStringLiteral("\n") + state.location);
    label->setAlignment(Qt::AlignCenter);
    return router::Page{.widget = std::move(label)};
  };
}

router::Route labelledRoute(const char* path, const char* name) {
  return {.path = QString::fromLatin1(path), .name = QString::fromLatin1(name), .builder = labelledPage()};
}

// The user is admin of a team with a current season and unread marks for schedule and chat, and a
// player on a second team with neither, so switching teams shows both cases. The database is held
// by reference and must outlive the task; uid is copied into it.
async::Task<> seed(docdb::Database& database, QString uid) {
  const docdb::Value now = docdb::Timestamp::fromTimePoint(std::chrono::system_clock::now());
  const std::vector<std::pair<QString, docdb::Map>> documents{
      {"users/" + uid, {{"displayName", "Ada Lovelace"}, {"teamIds", docdb::Array{"rovers", "comets"}}}},
      {"teams/rovers",
       {{"name", "Riverside Rovers"}, {"createdBy", uid}, {"createdAt", now}, {"currentSeasonId", "spring"}}},
      {"teams/rovers/seasons/spring", {{"name", "Spring 2027"}, {"createdAt", now}}},
      {"teams/rovers/members/" + uid, {{"uid", uid}, {"role", "admin"}, {"joinedAt", now}}},
      {"teams/rovers/unread/" + uid, {{"schedule", true}, {"chat", true}}},
      {"teams/comets", {{"name", "Harbour Comets"}, {"createdBy", uid}, {"createdAt", now}}},
      {"teams/comets/members/" + uid, {{"uid", uid}, {"role", "player"}, {"joinedAt", now}}},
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
  // The account must exist first, because the seeded paths and fields contain its uid.
  const platform::auth::UserCredential credential = co_await std::move(signingUp);
  // This shared pointer is kept until seeding ends, since seed() holds only a reference.
  std::shared_ptr<docdb::Database> trusted = app.firestore().trusted();
  async::Task<> seeding = seed(*trusted, credential.user.uid);
  co_await std::move(seeding);
}

}  // namespace

TeamShellPreview::TeamShellPreview(QWidget* parent) : QWidget(parent) {
  core::BackendApp& app =
      core::BackendApp::initializeDefault({.hashStrength = platform::auth::PasswordHasher::Strength::interactive});
  // Waits for the seeding to finish, so the first page already finds its team and membership.
  async::waitFor(signInAndSeed(app));
  // Past the access rules: the preview has no server side installed.
  m_container = std::make_unique<platform::state::Container>(std::vector<platform::state::Override>{
      core::firebaseFirestoreProvider.overrideWith(
          [](platform::state::Ref&) { return core::BackendApp::defaultApp().firestore().trusted().get(); }),
  });

  router::RouterConfig config;
  config.routes.push_back(labelledRoute("/teams", "teams"));
  config.routes.push_back(labelledRoute("/teams/:teamId/settings", "team-settings-hub"));
  config.routes.push_back(labelledRoute("/organizations/:orgId", "league"));
  TeamShellOptions options{
      .pages = {labelledPage(), labelledPage(), labelledPage(), labelledPage(), labelledPage(), labelledPage()}};
  // The shell route has no path of its own: its "roster" branch under this parent becomes
  // "/teams/rovers/roster". Settings is a separate route above, so it opens outside the shell.
  config.routes.push_back(router::Route{.path = "/teams/:teamId", .routes = {teamShellRoute(std::move(options))}});
  config.initialLocation = QStringLiteral("/teams/rovers/roster");
  m_router = std::make_unique<router::Router>(std::move(config));

  // The container is provided on this widget before the views are created beneath it.
  platform::state::provideContainer(this, *m_container);
  auto* scope = new core::ThemeScope(core::lightTheme(), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scope);
  auto* inner = new QVBoxLayout(scope);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(new router::RouterView(*m_router, scope));
  new core::SnackbarMessenger(this);
  // Started last, once the view that shows the initial location and the messenger exist.
  m_router->start();
}

// Qt would delete the child widgets only in the base destructor, after the members are already
// gone, so they are deleted by hand here.
TeamShellPreview::~TeamShellPreview() {
  // The views go before the router and container they read, and those
  // before the backend their providers hold.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  m_router.reset();
  m_container.reset();
  core::BackendApp::shutdownDefault();
}

}  // namespace qv::teams
