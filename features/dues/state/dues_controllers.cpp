/*
 * Carries out the dues actions of staff and players as repository calls and reports each one
 * through the controller's state. A method takes what it needs from ref() and checks its
 * preconditions before its first suspension, packs the call into a body and hands that to step,
 * which sets loading and then the result or the error. A failed call therefore shows up in the
 * state and is not thrown at the caller. Where a precondition fails the method returns before
 * step, so the state keeps its previous value.
 */
#include "features/dues/state/dues_controllers.h"

#include "core/formatting/money_format.h"
#include "core/services/analytics_service.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/dues/models/payment_allocation.h"
#include "features/dues/state/dues_repository_providers.h"

namespace qv::dues {

namespace {

namespace async = platform::async;
using Text = std::optional<QString>;

// The result of a call, as a controller's state holds it.
template <class T>
async::Task<std::optional<T>> held(async::Task<T> call) {
  // Awaiting gives a T, which co_return wraps in the optional. An exception passes through
  // untouched, so that step's guard can turn it into the error state.
  co_return co_await call;
}

// Runs a write, then answers its confirmation text.
async::Task<Text> thenSay(async::Task<> write, Text text) {
  // The text is answered only once the write has finished. If the write throws, the next line is
  // never reached and no confirmation appears.
  co_await write;
  co_return text;
}

}  // namespace

async::Task<> CreatePaymentRequest::create(NewPaymentRequest request) {
  const PaymentFunctionsRepository functions = ref().read(paymentFunctionsRepositoryProvider);
  const core::AnalyticsService analytics = ref().read(core::analyticsServiceProvider);
  const auto keep = keepSelf();
  // The body captures copies, because it runs inside step's own coroutine and must not depend on
  // references into this one.
  std::function<async::Task<Text>()> body = [functions, request] {
    return held(functions.createPaymentRequest(request));
  };
  async::Task<bool> running = step(std::move(body));
  // False means step has already put the error in the state, so a failed request logs no event.
  if (!co_await running) co_return;
  // An empty list and a single installment both count as one payment: sizes 0 and 1 give 1, size 4
  // gives 4.
  const qint64 installments = request.installments.size() >= 2 ? request.installments.size() : 1;
  analytics.logEvent(
      QStringLiteral("create_dues_request"),
      {{QStringLiteral("category"), core::enumName(request.category)}, {QStringLiteral("installments"), installments}});
}

async::Task<> PaymentActions::addMember(PaymentRequest request, QString seasonId, QString teamId, QString uid) {
  const std::optional<QString> actor = ref().read(accounts::currentUidProvider);
  // Both optionals are dereferenced in the body below, so this check has to come before it is
  // built.
  if (!actor || !request.id) co_return;
  const PaymentRepository payments = ref().read(paymentRepositoryProvider);
  const auto keep = keepSelf();
  std::function<async::Task<Text>()> body = [=] {
    return thenSay(payments.addMemberToRequest(request.amountCents, *actor, *request.id, seasonId, teamId, uid),
                   QStringLiteral("Added to %1.").arg(request.title));
  };
  async::Task<bool> running = step(std::move(body));
  co_await running;
}

async::Task<> PaymentActions::recordPayment(qint64 amountCents, std::vector<RequestShare> shares,
                                            std::optional<PaymentMethod> method, QString seasonId, QString teamId,
                                            QString uid) {
  const std::optional<QString> actor = ref().read(accounts::currentUidProvider);
  // Zero and negative amounts stop here, before any allocation is computed.
  if (!actor || amountCents < 1) co_return;
  const std::vector<PaymentAllocation> allocations = allocatePayment(shares, amountCents);
  if (allocations.empty()) co_return;
  // The confirmation names the sum of the allocations, not the amount asked for, so it matches
  // what is handed to the repository. For 6000 cents over shares owing 2500 and 5000 the
  // allocations are 2500 and 3500, and the text says $60.
  qint64 recorded = 0;
  for (const PaymentAllocation& allocation : allocations) recorded += allocation.amountCents;
  const PaymentRepository payments = ref().read(paymentRepositoryProvider);
  // The time is taken once, so all allocations of this payment are passed on with the same moment.
  const core::DateTime now = accounts::nowOn(*ref().read(accounts::clockProvider));
  const auto keep = keepSelf();
  std::function<async::Task<Text>()> body = [=] {
    return thenSay(payments.recordAllocations(allocations, *actor, method, now, seasonId, teamId, uid),
                   QStringLiteral("Recorded %1.").arg(core::formatCents(recorded)));
  };
  async::Task<bool> running = step(std::move(body));
  co_await running;
}

async::Task<> PaymentActions::removeEntry(PaymentEntry entry, RequestShare share, QString seasonId, QString teamId,
                                          QString uid) {
  const std::optional<QString> actor = ref().read(accounts::currentUidProvider);
  if (!actor || !share.request.id) co_return;
  const PaymentRepository payments = ref().read(paymentRepositoryProvider);
  const QString requestId = *share.request.id;
  const auto keep = keepSelf();
  std::function<async::Task<Text>()> body = [=] {
    // The amount in the text comes from the entry the caller passed in, not from an answer of the
    // repository.
    return thenSay(payments.removePaymentEntry(entry, *actor, requestId, seasonId, teamId, uid),
                   QStringLiteral("Removed %1 payment.").arg(core::formatCents(entry.amountCents)));
  };
  async::Task<bool> running = step(std::move(body));
  co_await running;
}

async::Task<> PaymentActions::changeAmountDue(qint64 amountCents, RequestShare share, QString seasonId, QString teamId,
                                              QString uid) {
  const std::optional<QString> actor = ref().read(accounts::currentUidProvider);
  if (!actor || !share.request.id) co_return;
  const PaymentRepository payments = ref().read(paymentRepositoryProvider);
  const QString requestId = *share.request.id;
  // Exactly 0 is worded as a waiver; 2550 gives "Now owes $25.50.". Negative amounts are not
  // filtered here: they go on to the repository, and a refusal becomes the error state.
  const QString said =
      amountCents == 0 ? QStringLiteral("Waived.") : QStringLiteral("Now owes %1.").arg(core::formatCents(amountCents));
  const auto keep = keepSelf();
  std::function<async::Task<Text>()> body = [=] {
    return thenSay(payments.setMemberAmount(amountCents, *actor, requestId, seasonId, teamId, uid), said);
  };
  async::Task<bool> running = step(std::move(body));
  co_await running;
}

// Unlike the other writes of this class, this one passes no actor on, so it does not look for a
// signed-in user first.
async::Task<> PaymentActions::closeRequest(bool cancel, QString requestId, QString seasonId, QString teamId) {
  const PaymentRepository payments = ref().read(paymentRepositoryProvider);
  const auto keep = keepSelf();
  std::function<async::Task<Text>()> body = [=] {
    // The repository takes team, season and request in that order, the reverse of this method's
    // parameters. All three are QString, so the compiler would not notice a swap.
    if (cancel)
      return thenSay(payments.cancelRequest(teamId, seasonId, requestId), QStringLiteral("Request cancelled."));
    // An empty text still ends in the data state: it clears the previous confirmation and stays
    // distinct from a failure.
    return thenSay(payments.closeRequest(teamId, seasonId, requestId), std::nullopt);
  };
  async::Task<bool> running = step(std::move(body));
  co_await running;
}

async::Task<> PaymentReminder::remindRequest(QString requestId, QString seasonId, QString teamId) {
  const PaymentFunctionsRepository functions = ref().read(paymentFunctionsRepositoryProvider);
  const auto keep = keepSelf();
  std::function<async::Task<std::optional<int>>()> body = [=] {
    return held(functions.sendPaymentReminder(requestId, seasonId, teamId));
  };
  async::Task<bool> running = step(std::move(body));
  co_await running;
}

// The uid is handed on as it is: with one, only that member is reminded; without one, the members
// who owe are.
async::Task<> PaymentReminder::remindBalances(QString seasonId, QString teamId, std::optional<QString> uid) {
  const PaymentFunctionsRepository functions = ref().read(paymentFunctionsRepositoryProvider);
  const auto keep = keepSelf();
  std::function<async::Task<std::optional<int>>()> body = [=] {
    return held(functions.sendBalanceReminders(seasonId, teamId, uid));
  };
  async::Task<bool> running = step(std::move(body));
  co_await running;
}

// A const object at namespace scope has internal linkage by default. The extern declarations in
// the header are what make these three visible to other sources.
const platform::state::NotifierProvider<CreatePaymentRequest> createPaymentRequestProvider(
    "createPaymentRequestProvider");
const platform::state::NotifierProvider<PaymentActions> paymentActionsProvider("paymentActionsProvider");
const platform::state::NotifierProvider<PaymentReminder> paymentReminderProvider("paymentReminderProvider");

}  // namespace qv::dues
