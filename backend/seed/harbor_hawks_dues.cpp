/*
 * Builds the dues of one team as its treasurer: it looks up the current season, raises two payment
 * requests through the functions repository and then marks members' shares through the payment
 * repository. The ids that come back from raising are what the waivers and payments refer to, so
 * both requests have to exist before anything is marked. The team's members must have joined
 * before this runs, since the payments are recorded against their accounts.
 */
#include "backend/seed/harbor_hawks_dues.h"

#include <vector>

#include "backend/seed/seed_session.h"
#include "core/records/record.h"
#include "features/dues/data/payment_functions_repository.h"
#include "features/dues/data/payment_repository.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::seed {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::dues;

// Amounts are whole cents, so 12000 is 120.00 and 4500 is 45.00. The same constants are billed and
// recorded as paid, which keeps a full payment equal to its request.
constexpr qint64 kSeasonFeesCents = 12000;
constexpr qint64 kJerseysCents = 4500;

// Yields an empty string when the team has no current season; the requests would then carry that
// empty season id.
async::Task<QString> currentSeasonOf(docdb::Database& client, QString teamId) {
  const docdb::DocumentReference teamRef =
      client.doc(QStringLiteral("%1/%2").arg(QString::fromLatin1(qv::teams::kTeamsCollection), teamId));
  async::Task<docdb::DocumentSnapshot> reading = teamRef.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  const qv::teams::Team team = core::fromData<qv::teams::Team>(snapshot.data());
  co_return team.currentSeasonId.value_or(QString());
}

async::Task<QString> raise(PaymentFunctionsRepository functions, NewPaymentRequest request) {
  async::Task<QString> creating = functions.createPaymentRequest(std::move(request));
  co_return co_await creating;
}

// What "Mark paid" writes for the whole amount of one request.
async::Task<> recordPaid(PaymentRepository payments, SeedSession& session, QString requestId, qint64 cents,
                         PaymentMethod method, QString teamId, QString seasonId, QString memberKey) {
  // One allocation carries the whole sum. The repository call below takes the season id before the
  // team id, the reverse of this function's own parameters, and as both are strings a swap would
  // still compile.
  std::vector<PaymentAllocation> allocations{PaymentAllocation{requestId, cents}};
  const QString actor = session.uidOf(QStringLiteral("treasurer"));
  const core::DateTime now = session.now();
  const QString member = session.uidOf(memberKey);
  async::Task<> recording =
      payments.recordAllocations(std::move(allocations), actor, method, now, seasonId, teamId, member);
  co_await recording;
}

async::Task<> waive(PaymentRepository payments, QString actor, QString requestId, QString teamId, QString seasonId) {
  // The actor is passed twice: as the one who makes the change and as the member whose amount
  // becomes 0.
  async::Task<> waiving = payments.setMemberAmount(0, actor, requestId, seasonId, teamId, actor);
  co_await waiving;
}

}  // namespace

async::Task<> seedHarborHawksDues(SeedSession& session, QString teamId) {
  const QString treasurerKey = QStringLiteral("treasurer");
  // The sign-in comes first so that the requests are raised and marked as the treasurer, not as
  // the account the session used last.
  async::Task<> signingIn = session.signInAs(treasurerKey);
  co_await signingIn;
  docdb::Database& client = session.client();
  const QString seasonId = co_await currentSeasonOf(client, teamId);
  const PaymentFunctionsRepository functions(session.functions());
  const PaymentRepository payments(client);
  const core::DateTime now = session.now();

  NewPaymentRequest fees{.amountCents = kSeasonFeesCents,
                         .category = PaymentRequestCategory::league,
                         .dueDate = now.addDays(-7),
                         .remindBeforeDue = true,
                         .seasonId = seasonId,
                         .teamId = teamId,
                         .title = QStringLiteral("Season fees")};
  const QString feesId = co_await raise(functions, std::move(fees));
  NewPaymentRequest jerseys{.amountCents = kJerseysCents,
                            .category = PaymentRequestCategory::team,
                            .dueDate = now.addDays(21),
                            .remindBeforeDue = false,
                            .seasonId = seasonId,
                            .teamId = teamId,
                            .title = QStringLiteral("Jerseys")};
  const QString jerseysId = co_await raise(functions, std::move(jerseys));

  const QString treasurer = session.uidOf(treasurerKey);
  co_await waive(payments, treasurer, feesId, teamId, seasonId);
  co_await waive(payments, treasurer, jerseysId, teamId, seasonId);
  const QString payer = QStringLiteral("payer");
  const QString partial = QStringLiteral("partial");
  co_await recordPaid(payments, session, feesId, kSeasonFeesCents, PaymentMethod::venmo, teamId, seasonId, payer);
  co_await recordPaid(payments, session, jerseysId, kJerseysCents, PaymentMethod::cash, teamId, seasonId, payer);
  // What stays open: partial owes 4500 for the jerseys, and slacker, for whom nothing is recorded,
  // owes 12000 + 4500 = 16500.
  co_await recordPaid(payments, session, feesId, kSeasonFeesCents, PaymentMethod::zelle, teamId, seasonId, partial);
}

}  // namespace qv::backend::seed
