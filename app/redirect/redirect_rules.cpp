/*
 * Decides where a navigation may go from a RedirectInput alone. redirectFor picks a rule set by
 * sign-in state and splits signed-in users again into landing and deep pages. The splash links the
 * states: whileUnknown packs the asked location into `from`, and returnTargetOf unpacks it once
 * the state resolves. needsOrganizations walks the same order in advance, so that a caller can
 * fetch leagues before redirectFor reads them; the two must change together.
 */
#include "app/redirect/redirect_rules.h"

#include <algorithm>

#include "platform/router/location.h"

namespace qv::app {
namespace {

using platform::router::encodeComponent;
using platform::router::Location;

QString pathOf(const QString& location) { return Location::parse(location).path; }

QString teamLocation(const QString& teamId) { return QStringLiteral("/teams/") + encodeComponent(teamId); }
QString leagueLocation(const QString& orgId) { return QStringLiteral("/organizations/") + encodeComponent(orgId); }

bool holds(const QList<QString>& ids, const std::optional<QString>& id) { return id && ids.contains(*id); }

bool leagueListsTeam(const RedirectInput& input, const QString& teamId) {
  if (!input.organizations) return false;
  return std::any_of(input.organizations->begin(), input.organizations->end(),
                     [&](const leagues::Organization& org) { return org.teamIds.contains(teamId); });
}

// A return target that leads somewhere other than a landing page.
std::optional<QString> onwardTarget(const QString& location) {
  const std::optional<QString> target = returnTargetOf(location);
  // A landing target would only lead back here: "/login?redirect=/login" gives none, and the later
  // landing rules decide.
  if (!target || isLandingPath(pathOf(*target))) return std::nullopt;
  return target;
}

// Reads the user without checking it, so callers must first rule out a missing document. True also
// means that lastViewedTeamId has a value, which landingSignedIn dereferences.
bool lastTeamStillHeld(const RedirectInput& input) {
  return input.lastViewedWasTeam && holds(input.user->teamIds, input.lastViewedTeamId);
}

std::optional<QString> whileUnknown(const RedirectInput& input, const QString& path) {
  if (isSplashLocation(path) || isPublicLeagueLocation(path)) return std::nullopt;
  // Encoding the whole location keeps its query inside `from`: "/join?code=ABC123" becomes
  // "%2Fjoin%3Fcode%3DABC123".
  return QStringLiteral("/splash?from=") + encodeComponent(input.location);
}

std::optional<QString> whileSignedOut(const RedirectInput& input, const QString& path) {
  // Comes before the other rules, so even the splash, join and public league pages lead to
  // "/login" while the age gate is due.
  if (input.ageGatePending)
    return path == QStringLiteral("/login") || path == QStringLiteral("/register")
               ? std::nullopt
               : std::optional(QStringLiteral("/login"));
  if (isSplashLocation(path)) {
    // Only an invite survives the splash; a deep target such as "/teams/t1" is dropped for
    // "/welcome".
    const std::optional<QString> target = returnTargetOf(input.location);
    if (target && isJoinPath(pathOf(*target))) return target;
    return QStringLiteral("/welcome");
  }
  if (isAuthPage(path) || path == QStringLiteral("/login/forgot-password")) return std::nullopt;
  if (isJoinPath(path) || isPublicLeagueLocation(path)) return std::nullopt;
  return QStringLiteral("/welcome");
}

std::optional<QString> deepPageSignedIn(const RedirectInput& input) {
  const std::optional<QString> teamId =
      input.pathParameters.contains("teamId") ? std::optional(input.pathParameters.value("teamId")) : std::nullopt;
  // A team is open through the user's own list or a fetched league. With no document yet there is
  // nothing to judge by, so the page stands.
  if (teamId && input.user && !input.user->teamIds.contains(*teamId) && !leagueListsTeam(input, *teamId))
    return QStringLiteral("/teams");
  // Passing the team check is not enough when the path names a league too: both must hold.
  if (!input.pathParameters.contains("orgId") || !input.user) return std::nullopt;
  if (!input.user->orgIds.contains(input.pathParameters.value("orgId"))) return QStringLiteral("/teams");
  return std::nullopt;
}

// The first match wins: return target, pending invite, last team, leagues, single team, last team
// among several, then "/teams". The first two need no user document, so they come before its
// check.
std::optional<QString> landingSignedIn(const RedirectInput& input) {
  if (std::optional<QString> target = onwardTarget(input.location)) return target;
  if (std::optional<QString> invite = safeReturnTarget(input.pendingInviteLocation)) return invite;
  if (!input.user) return std::nullopt;
  const accounts::FirestoreUser& user = *input.user;
  if (lastTeamStillHeld(input)) return teamLocation(*input.lastViewedTeamId);
  // Leagues go before teams, but an empty fetch falls through to the team rules.
  if (!user.orgIds.isEmpty() && input.organizations && !input.organizations->empty()) {
    const std::vector<leagues::Organization>& fetched = *input.organizations;
    if (fetched.size() == 1) return leagueLocation(fetched.front().id.value_or(QString()));
    const bool lastAmongThem = std::any_of(fetched.begin(), fetched.end(), [&](const leagues::Organization& org) {
      // Tests lastViewedLeagueId first because two absent optionals compare equal, and a match is
      // dereferenced below.
      return input.lastViewedLeagueId && org.id == input.lastViewedLeagueId;
    });
    if (lastAmongThem) return leagueLocation(*input.lastViewedLeagueId);
    return leagueLocation(fetched.front().id.value_or(QString()));
  }
  if (user.teamIds.size() == 1) return teamLocation(user.teamIds.front());
  // Reached when the last surface was not a team but the last team id is still known.
  if (user.teamIds.size() >= 2 && holds(user.teamIds, input.lastViewedTeamId))
    return teamLocation(*input.lastViewedTeamId);
  return QStringLiteral("/teams");
}

// Narrower than isLandingPath: "/login/forgot-password" is left out, so a signed-in user may stay
// there.
bool isLandingPage(const QString& path) { return isAuthPage(path) || isSplashLocation(path); }

}  // namespace

bool isSplashLocation(const QString& path) { return path == QStringLiteral("/splash"); }

bool isPublicLeagueLocation(const QString& path) { return path.startsWith(QStringLiteral("/l/")); }

bool isAuthPage(const QString& path) {
  return path == QStringLiteral("/login") || path == QStringLiteral("/register") || path == QStringLiteral("/welcome");
}

bool isJoinPath(const QString& path) {
  return path == QStringLiteral("/join") || path == QStringLiteral("/organizations/join") ||
         path == QStringLiteral("/leagues/join");
}

bool isLandingPath(const QString& path) {
  return path == QStringLiteral("/register") || path == QStringLiteral("/welcome") || isSplashLocation(path) ||
         path.startsWith(QStringLiteral("/login"));
}

std::optional<QString> safeReturnTarget(const std::optional<QString>& location) {
  if (!location || location->isEmpty()) return std::nullopt;
  if (!location->startsWith(QLatin1Char('/')) || location->startsWith(QStringLiteral("//"))) return std::nullopt;
  // Browsers read a backslash as a slash, which would turn "/\host" into "//host".
  if (location->contains(QLatin1Char('\\'))) return std::nullopt;
  return location;
}

std::optional<QString> returnTargetOf(const QString& location) {
  const Location parsed = Location::parse(location);
  const QString key = isSplashLocation(parsed.path) ? QStringLiteral("from") : QStringLiteral("redirect");
  return safeReturnTarget(parsed.queryValue(key));
}

bool needsOrganizations(const RedirectInput& input) {
  if (input.userState != UserState::signedIn || !input.user) return false;
  const QString path = pathOf(input.location);
  // Deep pages need leagues only for a team the user does not hold; a league page is checked
  // against orgIds alone.
  if (!isLandingPage(path)) {
    return input.pathParameters.contains("teamId") &&
           !input.user->teamIds.contains(input.pathParameters.value("teamId"));
  }
  // These rules win in landingSignedIn before the leagues are looked at, so a fetch would be
  // wasted.
  if (onwardTarget(input.location) || lastTeamStillHeld(input)) return false;
  if (safeReturnTarget(input.pendingInviteLocation)) return false;
  return !input.user->orgIds.isEmpty();
}

std::optional<QString> redirectFor(const RedirectInput& input) {
  const QString path = pathOf(input.location);
  switch (input.userState) {
    case UserState::unknown: return whileUnknown(input, path);
    case UserState::signedOut: return whileSignedOut(input, path);
    case UserState::signedIn: return isLandingPage(path) ? landingSignedIn(input) : deepPageSignedIn(input);
  }
  return std::nullopt;
}

}  // namespace qv::app
