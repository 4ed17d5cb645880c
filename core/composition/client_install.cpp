/*
 * Collects the routes and provider overrides that features contribute, then joins the routes into
 * one table.
 */
#include "core/composition/client_install.h"

namespace qv::core {

void ClientInstall::addRoute(RouteList list, platform::router::Route route) {
  // The enumerator's value is the array index, and the array is as long as kRouteListOrder. A new
  // list must therefore be added to that constant too, or its index runs past the end.
  m_lists[size_t(list)].push_back(std::move(route));
}

const std::vector<platform::router::Route>& ClientInstall::routes(RouteList list) const {
  return m_lists[size_t(list)];
}

void ClientInstall::addOverride(platform::state::Override override) { m_overrides.push_back(std::move(override)); }

std::vector<platform::router::Route> ClientInstall::routeTable(platform::router::Route root) const {
  std::vector<platform::router::Route> table{std::move(root)};
  // Within a list, routes keep the order they were added. They are copied, so the table can be
  // built again.
  for (RouteList list : kRouteListOrder) table.insert(table.end(), routes(list).begin(), routes(list).end());
  return table;
}

}  // namespace qv::core
