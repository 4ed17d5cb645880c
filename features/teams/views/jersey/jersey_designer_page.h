#pragma once

#include "platform/router/route.h"

namespace qv::teams {

// The page of "/teams/:teamId/jersey": the designer for the path's team and
// the JerseyDesignerArgs handed along.
platform::router::PageBuilder jerseyDesignerPage();
// Sends a navigation without JerseyDesignerArgs (a typed-in address) to the
// team's settings page, "/teams/:teamId/settings/team".
platform::router::Redirect jerseyDesignerRedirect();

}  // namespace qv::teams
