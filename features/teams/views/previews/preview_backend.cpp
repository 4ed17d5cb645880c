/*
 * Starts the default backend app, fills it, shows a router's pages over it and takes everything
 * down again. A subclass calls signUpAndSeed, which blocks until the data is in place, and then
 * showRoutes, which creates the container and router and builds the widgets around them. The
 * backend app is a shared default and not a member, so destroying one preview shuts it down for
 * anything else that uses it.
 */
#include "features/teams/views/previews/preview_backend.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/backend/backend_app.h"
#include "core/backend/backend_providers.h"
#include "core/errors/snackbar_messenger.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "core/ui/layout/page_background.h"
#include "platform/auth/auth.h"
#include "platform/docdb/database.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace qv::teams::previews {
namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
namespace router = platform::router;

// The documents come by value because a coroutine keeps its parameters across suspensions, where a
// reference to a caller's temporary could dangle. The database is a reference, so the caller must
// keep it alive until the task ends.
async::Task<> write(docdb::Database& database, Documents documents) {
  for (const auto& [path, data] : documents) {
    const docdb::DocumentReference document = database.doc(path);
    docdb::SetOptions replace;
    async::Task<> writing = document.set(data, replace);
    // Each write is awaited before the next starts, so documents are stored in list order.
    co_await std::move(writing);
  }
}

async::Task<> signUpAndWrite(core::BackendApp& app, std::function<Documents(const QString&)> documentsFor) {
  async::Task<platform::auth::UserCredential> signingUp =
      app.auth().createUserWithEmailAndPassword(QStringLiteral("ada@example.com"), QStringLiteral("preview-password"));
  const platform::auth::UserCredential credential = co_await std::move(signingUp);
  // Held in a local so the database outlives the writes that only refer to it.
  std::shared_ptr<docdb::Database> trusted = app.firestore().trusted();
  // The uid exists only after the sign-up, which is why the documents come from a function and not
  // as a ready list.
  Documents documents = documentsFor(credential.user.uid);
  async::Task<> writing = write(*trusted, std::move(documents));
  co_await std::move(writing);
}

}  // namespace

void signUpAndSeed(const std::function<Documents(const QString& uid)>& documentsFor,
                   std::vector<backend::ServerFeature> serverFeatures) {
  core::BackendApp& app =
      core::BackendApp::initializeDefault({.hashStrength = platform::auth::PasswordHasher::Strength::interactive,
                                           .serverFeatures = std::move(serverFeatures)});
  async::waitFor(signUpAndWrite(app, documentsFor));
}

std::unique_ptr<platform::state::Container> trustedContainer() {
  // The provider gets a plain pointer, which doesn't keep the database alive: the backend app must
  // outlast this container.
  return std::make_unique<platform::state::Container>(std::vector<platform::state::Override>{
      core::firebaseFirestoreProvider.overrideWith(
          [](platform::state::Ref&) { return core::BackendApp::defaultApp().firestore().trusted().get(); }),
  });
}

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

void showRouted(QWidget& preview, platform::state::Container& container, router::Router& router, bool dark) {
  // The container is attached before any child is made, so that widgets below can find it. The
  // router starts last, once its view exists.
  platform::state::provideContainer(&preview, container);
  auto* scope = new core::ThemeScope(dark ? core::darkTheme() : core::lightTheme(), &preview);
  // The pages here are not built through the app's buildPage, which paints the surface.
  core::ui::paintThemeBackground(*scope);
  auto* layout = new QVBoxLayout(&preview);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scope);
  auto* inner = new QVBoxLayout(scope);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(new router::RouterView(router, scope));
  new core::SnackbarMessenger(&preview);
  router.start();
}

void tearDown(QWidget& preview, std::unique_ptr<router::Router>& router,
              std::unique_ptr<platform::state::Container>& container) {
  // Only direct children are deleted, since each one deletes its own descendants; listing those
  // too would delete them twice.
  qDeleteAll(preview.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  router.reset();
  container.reset();
  core::BackendApp::shutdownDefault();
}

RoutedPreview::RoutedPreview(QWidget* parent) : QWidget(parent) {}

// Must happen in the destructor's body: QWidget would delete the children only after the router
// and container members are gone, while the views still refer to them.
RoutedPreview::~RoutedPreview() { tearDown(*this, m_router, m_container); }

// Call it once, after seeding: a second call would replace the container and router under views
// still using them.
void RoutedPreview::showRoutes(router::RouterConfig config, bool dark) {
  m_container = trustedContainer();
  m_router = std::make_unique<router::Router>(std::move(config));
  showRouted(*this, *m_container, *m_router, dark);
}

}  // namespace qv::teams::previews
