#pragma once

#include <QWidget>
#include <memory>

#include "app/routes/page_route_type.h"
#include "platform/router/route.h"

namespace qv::app {

// The transition the location's `transition` query value names; fade when
// it names none or no known one.
PageRouteType pageRouteTypeOf(const platform::router::RouteState& state);

// Every routed page goes through here: it logs a screen view named by the
// whole location (path and query) and gives the page its transition. Only a
// faded page can be see-through (`opaque` false); the others are opaque and
// paint the theme's surface under their content.
platform::router::Page buildPage(std::unique_ptr<QWidget> view, const platform::router::RouteState& state,
                                 bool opaque = true);
// A feature's own page builder with its page passed through buildPage.
platform::router::PageBuilder throughBuildPage(platform::router::PageBuilder feature);

}  // namespace qv::app
