#pragma once

#include <memory>
#include <vector>

#include "platform/router/route.h"
#include "platform/router/router.h"
#include "platform/state/providers.h"

namespace qv::app {

// The route table, kept for the process: the app's lists. Start-up replaces
// it with the same lists and the routes its features add.
std::shared_ptr<const std::vector<platform::router::Route>> defaultRoutes(platform::state::Ref& ref);
extern const platform::state::Provider<std::shared_ptr<const std::vector<platform::router::Route>>> routesProvider;

// The app's one router: the table above, guarded by the sign-in redirect,
// refreshed by the sign-in state, at most 5 redirects a navigation. The view
// that shows it starts it (at "/").
std::shared_ptr<platform::router::Router> createRouter(platform::state::Ref& ref);
extern const platform::state::Provider<std::shared_ptr<platform::router::Router>> routerProvider;

}  // namespace qv::app
