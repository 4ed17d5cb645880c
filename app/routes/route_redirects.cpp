/*
 * Holds redirects that single routes carry; an empty answer lets the location stand.
 */
#include "app/routes/route_redirects.h"

#include <typeinfo>

#include "platform/router/route_table.h"

namespace qv::app {
namespace {

using platform::async::Task;
using platform::router::RouteState;

QString teamLocation(const RouteState& state) {
  return platform::router::fillPattern(QStringLiteral("/teams/:teamId"), state.pathParameters);
}

// Takes the state by value, because a coroutine may outlive a reference. With matchedLocation
// "/teams/t1", both "/teams/t1" and "/teams/t1/" go to "/teams/t1/roster", while
// "/teams/t1/schedule" stays.
Task<std::optional<QString>> toRosterAtTeamRoot(RouteState state) {
  QString path = state.path;
  if (path.endsWith(QLatin1Char('/'))) path.chop(1);
  if (path != state.matchedLocation) co_return std::nullopt;
  co_return state.matchedLocation + QStringLiteral("/roster");
}

// A decided answer as a task; it keeps no reference to the redirect function.
Task<std::optional<QString>> answer(std::optional<QString> target) { co_return target; }

}  // namespace

platform::router::Redirect teamRootRedirect() { return &toRosterAtTeamRoot; }

platform::router::Redirect unlessExtraIsText(QString tab) {
  return [tab](const RouteState& state) -> Task<std::optional<QString>> {
    std::optional<QString> target;
    // The type has to be exactly QString; a string literal or std::string in extra redirects as
    // well.
    if (!state.extra.has_value() || state.extra.type() != typeid(QString))
      target = teamLocation(state) + QLatin1Char('/') + tab;
    return answer(std::move(target));
  };
}

}  // namespace qv::app
