#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/models/payment_request.h"
#include "features/dues/models/request_share.h"
#include "features/leagues/models/org_team_payment_summary.h"
#include "features/teams/models/team.h"
#include "platform/async/task.h"

namespace qv::platform::docdb {
class Database;
}

// How a league reads a team's league dues: the newest league request of
// the team's current season that was not cancelled, and the members'
// payments on it. One-time reads, never live.
namespace qv::leagues {

// The league requests a team's figures look among, newest first.
inline constexpr int kLeagueRequestsLookedAt = 10;

// The first request without cancelledAt among the season's
// kLeagueRequestsLookedAt newest league requests; closed ones count.
platform::async::Task<std::optional<dues::PaymentRequest>> latestLeagueDuesRequest(platform::docdb::Database& database,
                                                                                   QString teamId, QString seasonId);
// One share per payment document of the request, as of `now`; members
// without a payment document count for nothing.
platform::async::Task<std::vector<dues::RequestShare>> leagueRequestShares(platform::docdb::Database& database,
                                                                           QString teamId, QString seasonId,
                                                                           dues::PaymentRequest request,
                                                                           core::DateTime now);

struct TeamDuesFigures {
  qint64 outstandingCents = 0;
  bool overdue = false;
  bool operator==(const TeamDuesFigures&) const = default;
};

// What the team still owes on its league request and whether any of it is
// overdue; (0, false) without a team id, current season or request, and
// when any read fails.
platform::async::Task<TeamDuesFigures> teamDuesFigures(platform::docdb::Database& database, teams::Team team,
                                                       core::DateTime now);
// The roll-up's row: collected and outstanding on the same request; (team,
// 0, 0) where teamDuesFigures gives (0, false) for want of data or a read.
platform::async::Task<OrgTeamPaymentSummary> teamPaymentSummary(platform::docdb::Database& database, teams::Team team,
                                                                core::DateTime now);

}  // namespace qv::leagues
