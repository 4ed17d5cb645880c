#pragma once

#include <QString>

namespace qv::backend::leagues {

// The refusals of the league callables. Each is a FunctionsException whose
// message the app shows the user as it is, so every text here is written
// for them.
[[noreturn]] void failLeagueNotFound();
[[noreturn]] void failNotLeagueAdmin();
[[noreturn]] void failNotLeagueOwner();
[[noreturn]] void failLeagueArchived();
// Any other refusal: a callable's own code ("invalid-argument",
// "failed-precondition", ...) with a message for the user.
[[noreturn]] void failLeague(const QString& code, const QString& message);

}  // namespace qv::backend::leagues
