#pragma once

#include <vector>

#include "platform/router/route.h"

namespace qv::core {
class ClientInstall;
}

namespace qv::app {

// "/": no page; it always goes on to the login page.
platform::router::Route rootRoute();
// Teams, messages, account pages and the team with its tabbed shell.
std::vector<platform::router::Route> teamRoutes();
// Leagues: create, join, migrate, each league page and the public link.
std::vector<platform::router::Route> orgRoutes();
// The splash and the sign-in pages.
std::vector<platform::router::Route> loginRoutes();

// The app's table: the root route, then the team, league and sign-in lists,
// each followed by the routes features add to it.
std::vector<platform::router::Route> appRoutes(const core::ClientInstall& features);

}  // namespace qv::app
