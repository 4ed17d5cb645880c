#pragma once

#include "platform/router/route.h"

namespace qv::leagues {

// The public league view over the route's shareId; needs no sign-in.
platform::router::PageBuilder publicLeagueViewPage();

}  // namespace qv::leagues
