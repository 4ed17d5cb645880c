/*
 * Lists the routes for the splash, welcome, login, register and forgotten password screens. The
 * table holds function pointers, so no screen exists until the router calls a builder, and each
 * call makes a new one.
 */
#include "app/routes/build_page.h"
#include "app/routes/route_lists.h"
#include "app/splash/splash_screen.h"
#include "features/accounts/views/login/login_screen.h"
#include "features/accounts/views/register/register_screen.h"
#include "features/accounts/views/reset/forgot_password_screen.h"
#include "features/accounts/views/welcome/welcome_screen.h"

namespace qv::app {
namespace {

platform::router::Page splashPage(const platform::router::RouteState& state) {
  return buildPage(std::make_unique<SplashScreen>(), state);
}

// The route's page: a new Screen, through buildPage.
template <class Screen>
platform::router::Page pageOf(const platform::router::RouteState& state) {
  // Screen needs a default constructor, because nothing from the state reaches it; the state goes
  // to buildPage alone.
  return buildPage(std::make_unique<Screen>(), state);
}

}  // namespace

std::vector<platform::router::Route> loginRoutes() {
  using platform::router::Route;
  // The forgotten password route is a child of login, so its path has no leading slash and its
  // full location is "/login/forgot-password".
  return {
      Route{.path = QStringLiteral("/splash"), .name = QStringLiteral("splash"), .builder = &splashPage},
      Route{.path = QStringLiteral("/welcome"),
            .name = QStringLiteral("welcome"),
            .builder = &pageOf<accounts::WelcomeScreen>},
      Route{.path = QStringLiteral("/login"),
            .name = QStringLiteral("login"),
            .builder = &pageOf<accounts::LoginScreen>,
            .routes = {Route{.path = QStringLiteral("forgot-password"),
                             .name = QStringLiteral("forgot-password"),
                             .builder = &pageOf<accounts::ForgotPasswordScreen>}}},
      Route{.path = QStringLiteral("/register"),
            .name = QStringLiteral("register"),
            .builder = &pageOf<accounts::RegisterScreen>},
  };
}

}  // namespace qv::app
