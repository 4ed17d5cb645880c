#pragma once

#include <QString>
#include <optional>

#include "app/redirect/redirect_input.h"

// Where a user may be: the ordered rules the router's redirect applies to
// every location, and the path tests they use. All pure. Paths are compared
// without their query.
namespace qv::app {

bool isSplashLocation(const QString& path);
// Under "/l/": the public league page, open to anyone.
bool isPublicLeagueLocation(const QString& path);
// "/login", "/register" or "/welcome" exactly.
bool isAuthPage(const QString& path);
// "/join", "/organizations/join" or "/leagues/join" exactly.
bool isJoinPath(const QString& path);
// "/register", "/welcome", "/splash", or "/login" and anything under it.
bool isLandingPath(const QString& path);

// A location the app may follow from a link: an in-app path ("/x"), never
// one that could leave the app ("//host", a scheme, a backslash).
std::optional<QString> safeReturnTarget(const std::optional<QString>& location);
// The location to return to: on the splash its `from`, elsewhere its
// `redirect` query value, when safe.
std::optional<QString> returnTargetOf(const QString& location);

// Whether redirectFor will need the user's leagues for this input.
bool needsOrganizations(const RedirectInput& input);

// The location to go to instead, or none to let the location stand.
std::optional<QString> redirectFor(const RedirectInput& input);

}  // namespace qv::app
