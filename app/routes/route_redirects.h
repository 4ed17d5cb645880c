#pragma once

#include <QString>

#include "platform/router/route.h"

// The redirects routes of the app's table carry themselves; each runs after
// the app's redirect has let the location stand.
namespace qv::app {

// A team's own location ("/teams/t1") goes on to its roster tab; its tab
// locations stand.
platform::router::Redirect teamRootRedirect();

// A page that needs the opener's text (a season id) goes to `tab` of the
// team ("schedule", "payments") when the extra value is not a text.
platform::router::Redirect unlessExtraIsText(QString tab);

}  // namespace qv::app
