#pragma once

class QWidget;

namespace qv::platform::router {
class Router;
}

namespace qv::teams {

// The router whose page holds `widget`, or null outside every router view.
// The team screens navigate through it, after an await only once they know
// the page is still there.
platform::router::Router* pageRouter(const QWidget* widget);

}  // namespace qv::teams
