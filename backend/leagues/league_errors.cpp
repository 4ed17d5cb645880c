/*
 * Turns the refusals of the league callables into exceptions, with fixed codes and texts for the
 * common cases.
 */
#include "backend/leagues/league_errors.h"

#include "platform/functions/functions_exception.h"

namespace qv::backend::leagues {

// The other functions here go through this one, so they all throw the same type and none of them
// returns.
void failLeague(const QString& code, const QString& message) {
  throw platform::functions::FunctionsException(code, message);
}

void failLeagueNotFound() { failLeague(QStringLiteral("not-found"), QStringLiteral("That league no longer exists.")); }

void failNotLeagueAdmin() {
  failLeague(QStringLiteral("permission-denied"), QStringLiteral("Only league admins can do that."));
}

void failNotLeagueOwner() {
  failLeague(QStringLiteral("permission-denied"), QStringLiteral("Only the league owner can do that."));
}

void failLeagueArchived() {
  failLeague(QStringLiteral("failed-precondition"),
             QStringLiteral("This league is archived. Unarchive it to make changes."));
}

}  // namespace qv::backend::leagues
