#pragma once

#include "core/records/enum_names.h"

namespace qv::app {

// How a routed page comes in, named by the location's `transition` query
// value; the app's own navigations name none and fade.
QV_ENUM(PageRouteType, platform, fade, scale, slide, circular);

}  // namespace qv::app
