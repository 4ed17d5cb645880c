#pragma once

#include <QString>

#include "platform/router/route.h"

namespace qv::platform::state {
class Container;
}

namespace qv::app {

// The team shell under "/teams/:teamId": one branch per tab (roster,
// schedule, chat, polls, payments, hq), each keeping its page stack while
// another tab is shown.
platform::router::Route teamTabsRoute();

// Entering a team makes it the last thing viewed: the landing rules start
// from it on the next sign-in.
void rememberTeamEntered(platform::state::Container& container, const QString& teamId);

}  // namespace qv::app
