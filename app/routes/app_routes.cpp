/*
 * Joins the app's own routes and those of the installed client into one table: the root redirect
 * to sign-in first, then the team, organization and login groups, each followed by the client's
 * list for that group.
 */
#include "app/routes/route_lists.h"
#include "core/composition/client_install.h"

namespace qv::app {
namespace {

platform::async::Task<std::optional<QString>> toLogin(platform::router::RouteState) {
  co_return QStringLiteral("/login");
}

// Moves the routes out of its by-value parameter, keeping their order.
void append(std::vector<platform::router::Route>& table, std::vector<platform::router::Route> routes) {
  table.insert(table.end(), std::make_move_iterator(routes.begin()), std::make_move_iterator(routes.end()));
}

}  // namespace

platform::router::Route rootRoute() { return {.path = QStringLiteral("/"), .redirect = &toLogin}; }

std::vector<platform::router::Route> appRoutes(const core::ClientInstall& features) {
  std::vector<platform::router::Route> table{rootRoute()};
  append(table, teamRoutes());
  append(table, features.routes(core::RouteList::team));
  append(table, orgRoutes());
  append(table, features.routes(core::RouteList::org));
  append(table, loginRoutes());
  append(table, features.routes(core::RouteList::login));
  return table;
}

}  // namespace qv::app
