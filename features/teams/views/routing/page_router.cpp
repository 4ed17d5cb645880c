/*
 * Looks up the router of a widget's page through the platform's routerOf.
 */
#include "features/teams/views/routing/page_router.h"

#include "platform/router/router_view.h"

namespace qv::teams {

platform::router::Router* pageRouter(const QWidget* widget) { return platform::router::routerOf(widget); }

}  // namespace qv::teams
