#pragma once

#include "platform/router/route.h"

namespace qv::app {

// A route of the app's tables by its path, name and page.
platform::router::Route pageRoute(const char* path, const char* name, platform::router::PageBuilder builder,
                                  platform::router::Redirect redirect = {});

}  // namespace qv::app
