#pragma once

#include "app/routes/labelled_page.h"
#include "platform/router/route.h"

namespace qv::app {

// A route of the app's tables by its path and name; a labelled page unless
// given the page's builder.
platform::router::Route pageRoute(const char* path, const char* name,
                                  platform::router::PageBuilder builder = labelledPage(),
                                  platform::router::Redirect redirect = {});

}  // namespace qv::app
