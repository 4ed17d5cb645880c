/*
 * Fills one team with a poll, a payment request, payments and votes, first as the admin and then
 * as the voting members. The ids of the poll and the request come back from the writes that create
 * them, so those writes must finish before a vote or payment can name them. One timestamp taken at
 * the start serves the poll, its votes and the payments.
 */
#include "backend/seed/team_poll_and_dues.h"

#include <vector>

#include "backend/seed/seed_session.h"
#include "backend/seed/team_schedules.h"
#include "core/records/record.h"
#include "features/dues/data/payment_functions_repository.h"
#include "features/dues/data/payment_repository.h"
#include "features/polls/data/poll_repository.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::seed {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

// In cents. The request asks for this amount and each allocation carries the same, so one payment
// covers a payer's whole fee.
constexpr qint64 kFeesCents = 8000;
// An upper limit: a team with fewer members has them all pay, and an empty list records no
// payment.
constexpr int kPayers = 6;

}  // namespace

async::Task<> seedTeamPollAndDues(SeedSession& session, QString teamId, QString admin, QStringList members) {
  co_await signInToSeed(session, admin);
  const core::DateTime now = session.now();
  // Read once, so the fee request and every payment against it carry the same season.
  const QString seasonId = co_await currentSeasonOfTeam(session.client(), teamId);

  const polls::PollRepository adminPolls(session.client());
  // voteCounts holds one zero for each option, so the two lists must change together. Closing five
  // days after now keeps the votes below, which are stamped now, inside the voting period.
  polls::Poll poll{
      .question = QStringLiteral("Which kit for the derby?"),
      .options = {QStringLiteral("Home blue"), QStringLiteral("Away white"), QStringLiteral("Third green")},
      .closesAt = now.addDays(5),
      .voteCounts = {0, 0, 0},
      .createdBy = session.uidOf(admin),
      .createdAt = now};
  async::Task<docdb::TypedDocumentReference<polls::Poll>> adding = adminPolls.pollsCollection(teamId).add(poll);
  const docdb::TypedDocumentReference<polls::Poll> added = co_await std::move(adding);
  const QString pollId = added.id();

  const dues::PaymentFunctionsRepository functions(session.functions());
  dues::NewPaymentRequest fees{.amountCents = kFeesCents,
                               .category = dues::PaymentRequestCategory::team,
                               .dueDate = now.addDays(10),
                               .remindBeforeDue = true,
                               .seasonId = seasonId,
                               .teamId = teamId,
                               .title = QStringLiteral("Spring fees")};
  async::Task<QString> raising = functions.createPaymentRequest(std::move(fees));
  const QString feesId = co_await std::move(raising);
  const dues::PaymentRepository payments(session.client());
  // The admin is the actor of every payment, while the member is passed separately as the one it
  // is for. That is why this loop needs no change of sign-in.
  const QString actor = session.uidOf(admin);
  for (int i = 0; i < members.size() && i < kPayers; ++i) {
    std::vector<dues::PaymentAllocation> allocations{dues::PaymentAllocation{feesId, kFeesCents}};
    async::Task<> recording = payments.recordAllocations(std::move(allocations), actor, dues::PaymentMethod::venmo, now,
                                                         seasonId, teamId, session.uidOf(members.at(i)));
    co_await std::move(recording);
  }

  // Every other member votes, as themselves.
  for (int i = 0; i < members.size(); i += 2) {
    // The sign-in has to finish before the vote is written, because the vote is cast under this
    // member's own uid.
    co_await signInToSeed(session, members.at(i));
    const polls::PollRepository own(session.client());
    // Here i is always even, so members 0, 2, 4 and 6 pick options 0, 2, 1 and 0. The remainder
    // stays within the poll's three options.
    async::Task<> voting =
        own.setVote(teamId, pollId, session.uidOf(members.at(i)), {qint64(i % 3 == 0 ? 0 : i % 3)}, now);
    co_await std::move(voting);
  }
}

}  // namespace qv::backend::seed
