#pragma once

#include <chrono>

#include "app/routes/page_route_type.h"
#include "platform/router/transition.h"

namespace qv::platform::router {
class RouterView;
}

namespace qv::app {

inline constexpr std::chrono::milliseconds kPageTransitionDuration{300};

// The look of each kind at a progress from 0 (not in yet) to 1 (in place).
// platform: the desktop's own page change, which is immediate. fade:
// opacity follows the progress. scale: the page grows from its centre.
// slide: in from one page width to the right while fading from 40 %.
// circular: seen through a circle growing from the centre to 800 pixels.
platform::router::Transition pageTransition(PageRouteType type);

// Gives the view every kind, with fade for a page naming none or an unknown one.
void installPageTransitions(platform::router::RouterView& view);

}  // namespace qv::app
