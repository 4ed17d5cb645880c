#pragma once

#include <QVariantMap>

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::backend {
struct BackendServices;
}

namespace qv::backend::importing {

// importOrgTeams {orgId, teams: [{teamName, captainEmail, captainName?,
// division?}]}: a league admin's file of teams, at most 100. Every entry is
// checked before anything is written; then one batch writes each team (in
// the league, of the league's sport), its captain's invite (with its code's
// index entry) and its division of the league's running season, found by
// name whatever its letter case or made. An entry whose name an earlier
// entry of the same call already used is skipped. Mails go once the batch
// is committed. Answers {createdCount, invitedCount, skippedCount}.
platform::async::Task<QVariantMap> importOrgTeams(BackendServices& services, CallableRequest request);

}  // namespace qv::backend::importing
