/*
 * Runs one sign-in page in a widget of its own, with a backend, container, router, theme and
 * snackbar around it. The factory checks the name and builds a SignInPreview, which turns the name
 * into a start location and starts the router once the view is in place. The later parts lean on
 * the earlier ones, so the destructor takes them down in reverse: widgets, router, container,
 * backend.
 */
#include "features/accounts/views/previews/sign_in_previews.h"

#include <QStringList>
#include <QVBoxLayout>
#include <memory>

#include "core/backend/backend_app.h"
#include "core/errors/snackbar_messenger.h"
#include "core/services/startup_providers.h"
#include "core/theme/theme_scope.h"
#include "core/ui/controls/pav_text_button.h"
#include "features/accounts/views/login/login_screen.h"
#include "features/accounts/views/register/register_screen.h"
#include "features/accounts/views/reset/forgot_password_screen.h"
#include "features/accounts/views/welcome/welcome_screen.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace qv::accounts {

namespace {

namespace router = platform::router;

// Every name but "debug-sign-in" leads to a route. A new one needs a route at "/" plus the name,
// or a case of its own in startOf.
const QStringList kNames{"welcome", "login", "register", "forgot-password", "debug-sign-in"};

template <class Screen>
router::PageBuilder pageOf() {
  return [](const router::RouteState&) { return router::Page{.widget = std::make_unique<Screen>()}; };
}

// The sign-in routes with their real pages; the others they lead to are blank.
std::vector<router::Route> signInRoutes() {
  // The pages link to these places, so the routes have to exist even with nothing on them.
  const router::PageBuilder blank = [](const router::RouteState&) {
    return router::Page{.widget = std::make_unique<QWidget>()};
  };
  return {
      {.path = "/welcome", .name = "welcome", .builder = pageOf<WelcomeScreen>()},
      {.path = "/login",
       .name = "login",
       .builder = pageOf<LoginScreen>(),
       .routes = {{.path = "forgot-password", .name = "forgot-password", .builder = pageOf<ForgotPasswordScreen>()}}},
      {.path = "/register", .name = "register", .builder = pageOf<RegisterScreen>()},
      {.path = "/join", .name = "join", .builder = blank},
      {.path = "/teams/create", .name = "create-team", .builder = blank},
      {.path = "/organizations/create", .name = "create-organization", .builder = blank}};
}

class SignInPreview : public QWidget {
 public:
  explicit SignInPreview(const QString& name) {
    core::BackendApp::initializeDefault({});
    m_container = std::make_unique<platform::state::Container>(
        std::vector<platform::state::Override>{core::environmentProvider.overrideWithValue(core::buildEnvironment()),
                                               core::deviceInfoProvider.overrideWithValue(core::DeviceInfo{})});
    platform::state::provideContainer(this, *m_container);
    // The debug sheet has no route; it is opened over the login page after the start.
    const QString start = name == QLatin1String("debug-sign-in") ? QStringLiteral("login") : name;
    m_router = std::make_unique<router::Router>(
        router::RouterConfig{.routes = signInRoutes(), .initialLocation = startOf(start)});
    auto* scope = new core::ThemeScope(core::lightTheme(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    auto* inner = new QVBoxLayout(scope);
    inner->setContentsMargins(0, 0, 0, 0);
    m_view = new router::RouterView(*m_router, scope);
    inner->addWidget(m_view);
    new core::SnackbarMessenger(this);
    // Started only now that the view and the snackbar messenger are there to serve the first page.
    m_router->start();
    if (name == QLatin1String("debug-sign-in")) openDebugSheet();
  }
  ~SignInPreview() override {
    // The pages use the router and the container, but QWidget's own destructor would delete them
    // only after those members were gone. Only direct children are listed, since each takes its
    // descendants along and a full list would delete those twice.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    m_router.reset();
    m_container.reset();
    core::BackendApp::shutdownDefault();
  }

 private:
  // "login" becomes "/login", but the reset page is nested under the login route and needs the
  // longer path.
  static QString startOf(const QString& name) {
    return name == QLatin1String("forgot-password") ? QStringLiteral("/login/forgot-password") : "/" + name;
  }
  void openDebugSheet() {
    // Once the page is shown: the sheet stands over its window.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (auto* login = dynamic_cast<LoginScreen*>(m_view->currentPage())) {
            // The button is null outside the local environment, and then the plain login page
            // stays.
            if (login->debugButton()) login->debugButton()->activate();
          }
        },
        Qt::QueuedConnection);
  }

  std::unique_ptr<platform::state::Container> m_container;
  std::unique_ptr<router::Router> m_router;
  router::RouterView* m_view = nullptr;
};

}  // namespace

// The widget is returned without a parent, so the caller owns it.
QWidget* createSignInPreview(const QString& name) {
  if (!kNames.contains(name)) return nullptr;
  return new SignInPreview(name);
}

QString signInPreviewNames() { return kNames.join(QStringLiteral(", ")); }

}  // namespace qv::accounts
