#include "app/routes/build_page.h"
#include "app/routes/labelled_page.h"
#include "app/routes/route_lists.h"
#include "app/splash/splash_screen.h"

namespace qv::app {
namespace {

platform::router::Page splashPage(const platform::router::RouteState& state) {
  return buildPage(std::make_unique<SplashScreen>(), state);
}

}  // namespace

std::vector<platform::router::Route> loginRoutes() {
  using platform::router::Route;
  return {
      Route{.path = QStringLiteral("/splash"), .name = QStringLiteral("splash"), .builder = &splashPage},
      Route{.path = QStringLiteral("/welcome"), .name = QStringLiteral("welcome"), .builder = labelledPage()},
      Route{.path = QStringLiteral("/login"),
            .name = QStringLiteral("login"),
            .builder = labelledPage(),
            .routes = {Route{.path = QStringLiteral("forgot-password"),
                             .name = QStringLiteral("forgot-password"),
                             .builder = labelledPage()}}},
      Route{.path = QStringLiteral("/register"), .name = QStringLiteral("register"), .builder = labelledPage()},
  };
}

}  // namespace qv::app
