#pragma once

#include <array>
#include <vector>

#include "platform/router/route.h"
#include "platform/state/providers.h"

namespace qv::core {

// The route lists of the app's table, in the order the table tries them
// after the root route: a feature's routes go into the list they belong to.
enum class RouteList { team, org, login };
inline constexpr std::array kRouteListOrder{RouteList::team, RouteList::org, RouteList::login};

// What a feature's client side plugs into.
class ClientInstall {
 public:
  void addRoute(RouteList list, platform::router::Route route);
  const std::vector<platform::router::Route>& routes(RouteList list) const;

  // A provider the feature supplies to another feature's seam (the chat
  // takes the lineups the schedule shares).
  void addOverride(platform::state::Override override);
  const std::vector<platform::state::Override>& overrides() const { return m_overrides; }

  // The whole table: `root` first, then the team, org and login lists.
  std::vector<platform::router::Route> routeTable(platform::router::Route root) const;

 private:
  std::array<std::vector<platform::router::Route>, kRouteListOrder.size()> m_lists;
  std::vector<platform::state::Override> m_overrides;
};

// A feature's client side is one function: features/<feature>/views/<feature>_client.h.
using ClientFeature = void (*)(ClientInstall& install);

}  // namespace qv::core
