#pragma once

#include <QString>
#include <functional>

#include "platform/router/route.h"

namespace qv::platform::state {
class Container;
}

namespace qv::teams {

// What each tab of the team shell shows. Each builder gets its branch route's
// state (the team id in its path parameters); the app decides the pages.
struct TeamShellPages {
  platform::router::PageBuilder roster;
  platform::router::PageBuilder schedule;
  platform::router::PageBuilder chat;
  platform::router::PageBuilder polls;
  platform::router::PageBuilder payments;
  platform::router::PageBuilder teamHq;
};

struct TeamShellOptions {
  TeamShellPages pages;
  // Runs once the shell has been built for a team, and again each time it
  // shows another one: the app remembers the team as the last viewed.
  std::function<void(platform::state::Container& container, const QString& teamId)> onTeamEntered;
};

// The shell route of the team tabs, the only child of "/teams/:teamId": six
// branches, "roster", "schedule", "chat", "polls", "payments" and "teamHq"
// (paths "roster", "schedule", "chat", "polls", "payments", "hq"), framed by
// the team shell with its tab bar.
platform::router::Route teamShellRoute(TeamShellOptions options);

}  // namespace qv::teams
