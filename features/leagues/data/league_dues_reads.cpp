/*
 * Finds the league request that counts for a team, loads the payments filed under it and adds them
 * up in cents. Both summing functions go through leagueSharesOf, which awaits
 * latestLeagueDuesRequest and then leagueRequestShares, so their figures rest on the same choice
 * of request. The order is fixed, because the payments path needs the request's id. The two public
 * readers let a read error through to their caller, while the summing functions turn a
 * std::exception into zero figures.
 */
#include "features/leagues/data/league_dues_reads.h"

#include <exception>

#include "core/records/enum_names.h"
#include "features/dues/data/dues_references.h"
#include "platform/docdb/database.h"
#include "platform/docdb/typed.h"

namespace qv::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using dues::PaymentRequest;
using dues::RequestShare;

// The team's shares on its league request; none when it has no such request.
async::Task<std::optional<std::vector<RequestShare>>> leagueSharesOf(docdb::Database& database, teams::Team team,
                                                                     core::DateTime now) {
  // Both ids are part of the path to the requests, so without either one there is nothing to
  // query.
  if (!team.id || !team.currentSeasonId) co_return std::nullopt;
  async::Task<std::optional<PaymentRequest>> finding =
      latestLeagueDuesRequest(database, *team.id, *team.currentSeasonId);
  const std::optional<PaymentRequest> request = co_await finding;
  if (!request || !request->id) co_return std::nullopt;
  async::Task<std::vector<RequestShare>> reading =
      leagueRequestShares(database, *team.id, *team.currentSeasonId, *request, now);
  std::vector<RequestShare> shares = co_await reading;
  co_return std::optional<std::vector<RequestShare>>(std::move(shares));
}

}  // namespace

async::Task<std::optional<PaymentRequest>> latestLeagueDuesRequest(docdb::Database& database, QString teamId,
                                                                   QString seasonId) {
  // The filter applies before the limit, so only league requests take up places, but cancelled
  // ones do too: when the ten newest are all cancelled, an older open one is not found and the
  // answer is none.
  const docdb::TypedQuery<PaymentRequest> newest =
      dues::paymentRequestsCollection(database, teamId, seasonId)
          .where(QStringLiteral("category"), docdb::FilterOp::Equal,
                 core::enumName(dues::PaymentRequestCategory::league))
          .orderBy(QStringLiteral("createdAt"), docdb::Direction::Descending)
          .limit(kLeagueRequestsLookedAt);
  const docdb::TypedQuerySnapshot<PaymentRequest> snapshot = co_await newest.get();
  for (const PaymentRequest& request : snapshot.records()) {
    if (!request.isCancelled()) co_return request;
  }
  co_return std::nullopt;
}

async::Task<std::vector<RequestShare>> leagueRequestShares(docdb::Database& database, QString teamId, QString seasonId,
                                                           PaymentRequest request, core::DateTime now) {
  const docdb::TypedCollectionReference<dues::Payment> payments =
      dues::paymentsCollection(database, teamId, seasonId, request.id.value_or(QString()));
  const docdb::TypedQuerySnapshot<dues::Payment> snapshot = co_await payments.get();
  std::vector<RequestShare> shares;
  for (dues::Payment& payment : snapshot.records()) shares.emplace_back(request, std::move(payment), now);
  co_return shares;
}

async::Task<TeamDuesFigures> teamDuesFigures(docdb::Database& database, teams::Team team, core::DateTime now) {
  TeamDuesFigures figures;
  try {
    async::Task<std::optional<std::vector<RequestShare>>> reading = leagueSharesOf(database, team, now);
    const std::optional<std::vector<RequestShare>> shares = co_await reading;
    if (!shares) co_return figures;
    for (const RequestShare& share : *shares) {
      figures.outstandingCents += dues::shareOwedCents(share);
      // One overdue share is enough and nothing resets the flag: shares owing 2500 and 1500, with
      // only the second overdue, give 4000 and true.
      if (dues::shareOverdueCents(share) > 0) figures.overdue = true;
    }
  } catch (const std::exception&) {
    // A fresh value instead of `figures`, so a failure partway through the loop cannot hand back a
    // partial sum.
    co_return TeamDuesFigures{};
  }
  co_return figures;
}

async::Task<OrgTeamPaymentSummary> teamPaymentSummary(docdb::Database& database, teams::Team team, core::DateTime now) {
  // The team is copied, not moved, because the read and the failure row below still need it.
  OrgTeamPaymentSummary summary{.team = team};
  try {
    async::Task<std::optional<std::vector<RequestShare>>> reading = leagueSharesOf(database, team, now);
    const std::optional<std::vector<RequestShare>> shares = co_await reading;
    if (!shares) co_return summary;
    for (const RequestShare& share : *shares) {
      summary.collectedCents += dues::sharePaidCents(share);
      summary.outstandingCents += dues::shareOwedCents(share);
    }
  } catch (const std::exception&) {
    co_return OrgTeamPaymentSummary{.team = team};
  }
  co_return summary;
}

}  // namespace qv::leagues
