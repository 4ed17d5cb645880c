/*
 * Builds a team's ledger in layers, each watching the one below. The current season id selects the
 * request stream, each request with an id gets a stream of its payments, these are gathered into
 * one map for the season, and the ledger joins that map with the requests, the member names and
 * the clock. Because the layers use ref.watch, a change in the data below leads to a new ledger.
 */
#include "features/dues/state/dues_providers.h"

#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/dues/state/dues_repository_providers.h"
#include "features/teams/state/settled_source.h"
#include "features/teams/state/team_name_providers.h"
#include "features/teams/state/team_providers.h"

namespace qv::dues {

namespace {

namespace async = platform::async;
namespace state = platform::state;

}  // namespace

async::Stream<std::vector<PaymentRequest>> paymentRequestsOf(state::Ref& ref, const QString& teamId) {
  const PaymentRepository payments = ref.watch(paymentRepositoryProvider);
  return teams::afterSettled(ref.watch(teams::currentSeasonIdProvider(teamId)),
                             [&](const std::optional<QString>& seasonId) {
                               // Without a season the stream still delivers one empty list. The
                               // layers above await this provider's future and need a value to
                               // finish.
                               if (!seasonId) return async::Stream<std::vector<PaymentRequest>>::value({});
                               return payments.watchPaymentRequests(teamId, *seasonId);
                             });
}

async::Stream<PaymentsByUid> paymentsByUidOf(state::Ref& ref, const QString& teamId, const QString& requestId) {
  const PaymentRepository payments = ref.watch(paymentRepositoryProvider);
  return teams::afterSettled(
      ref.watch(teams::currentSeasonIdProvider(teamId)), [&](const std::optional<QString>& seasonId) {
        if (!seasonId) return async::Stream<PaymentsByUid>::value({});
        return payments.watchPayments(teamId, *seasonId, requestId).map([](const std::vector<Payment>& list) {
          PaymentsByUid byUid;
          // The key is the uid field of the payment; should two payments carry the same uid, the
          // later one in the list wins.
          for (const Payment& payment : list) byUid.insertOrAssign(payment.uid, payment);
          return byUid;
        });
      });
}

// The team id is taken by value, since the coroutine can outlive the reference its provider was
// called with.
async::Task<SeasonPayments> seasonPaymentsOf(state::Ref& ref, QString teamId) {
  async::Task<std::vector<PaymentRequest>> pendingRequests = ref.watch(paymentRequestsProvider(teamId).future());
  const std::vector<PaymentRequest> requests = co_await pendingRequests;
  std::vector<std::pair<QString, async::Task<PaymentsByUid>>> pending;
  for (const PaymentRequest& request : requests) {
    // Every payment stream is watched before the first one is awaited, so they load side by side
    // and not one after another. A request without an id has no payments to look up and is left
    // out.
    if (request.id) pending.emplace_back(*request.id, ref.watch(paymentsByUidProvider(teamId, *request.id).future()));
  }
  SeasonPayments payments;
  // Awaiting in the order of the list, whichever task finishes first, keeps the entries in the
  // requests' order. If one task fails, its exception ends the whole result.
  for (auto& [requestId, task] : pending) {
    const PaymentsByUid byUid = co_await task;
    payments.insertOrAssign(requestId, byUid);
  }
  co_return payments;
}

async::Task<TeamLedger> teamLedgerOf(state::Ref& ref, QString teamId) {
  async::Clock* clock = ref.watch(accounts::clockProvider);
  async::Task<std::vector<PaymentRequest>> pendingRequests = ref.watch(paymentRequestsProvider(teamId).future());
  const std::vector<PaymentRequest> requests = co_await pendingRequests;
  async::Task<SeasonPayments> pendingPayments = ref.watch(seasonPaymentsProvider(teamId).future());
  const SeasonPayments payments = co_await pendingPayments;
  // The names do not depend on the season, so a team without a running one still gets a ledger
  // with its members, just without requests.
  async::Task<teams::UidMap<QString>> pendingNames = ref.watch(teams::teamNameByUidProvider(teamId).future());
  const teams::UidMap<QString> names = co_await pendingNames;
  const QList<PaymentRequest> listed(requests.begin(), requests.end());
  // The present is read after the last await, so time spent loading does not make the ledger's
  // moment stale.
  co_return buildTeamLedger(names, payments, listed, accounts::nowOn(*clock));
}

const platform::state::StreamProvider<std::vector<PaymentRequest>>::Family<QString> paymentRequestsProvider(
    "paymentRequestsProvider", paymentRequestsOf);
const platform::state::StreamProvider<PaymentsByUid>::Family<QString, QString> paymentsByUidProvider(
    "paymentsByUidProvider", paymentsByUidOf);
// The lambda hands its reference to a by-value parameter, which gives the coroutine its own copy
// of the team id.
const platform::state::FutureProvider<SeasonPayments>::Family<QString> seasonPaymentsProvider(
    "seasonPaymentsProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return seasonPaymentsOf(ref, teamId); });
const platform::state::FutureProvider<TeamLedger>::Family<QString> teamLedgerProvider(
    "teamLedgerProvider", [](platform::state::Ref& ref, const QString& teamId) { return teamLedgerOf(ref, teamId); });

}  // namespace qv::dues
