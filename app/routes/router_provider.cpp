/*
 * Makes the route table and the router as two providers. createRouter takes the table from
 * routesProvider instead of calling defaultRoutes, so a replaced table reaches the router.
 */
#include "app/routes/router_provider.h"

#include <QPointer>

#include "app/routes/route_lists.h"
#include "app/sign_in/handle_redirect.h"
#include "app/sign_in/router_listenable.h"
#include "core/composition/client_install.h"

namespace qv::app {

std::shared_ptr<const std::vector<platform::router::Route>> defaultRoutes(platform::state::Ref&) {
  return std::make_shared<const std::vector<platform::router::Route>>(appRoutes(core::ClientInstall()));
}

std::shared_ptr<platform::router::Router> createRouter(platform::state::Ref& ref) {
  platform::router::RouterConfig config;
  config.routes = *ref.watch(routesProvider);
  // The provider's ref lives as long as the router it made.
  config.redirect = [&ref](const platform::router::RouteState& state) {
    // Passes the full location and its path parameters on, so the sign-in rules decide with the
    // same ref that made the router.
    return handleRedirect(ref, state.location, state.pathParameters);
  };
  config.redirectLimit = 5;
  config.initialLocation = QStringLiteral("/");
  auto router = std::make_shared<platform::router::Router>(std::move(config));
  // The listener holds a QPointer, not the shared pointer, so it does not keep the router alive
  // and does nothing once the router is gone.
  QPointer<platform::router::Router> refreshed = router.get();
  ref.read(routerListenableProvider.notifier())->setRouterListener([refreshed] {
    if (refreshed) refreshed->refresh();
  });
  return router;
}

const platform::state::Provider<std::shared_ptr<const std::vector<platform::router::Route>>> routesProvider(
    "routesProvider", defaultRoutes, platform::state::Lifetime::keepAlive);
const platform::state::Provider<std::shared_ptr<platform::router::Router>> routerProvider(
    "routerProvider", createRouter, platform::state::Lifetime::keepAlive);

}  // namespace qv::app
