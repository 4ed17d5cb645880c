// The payment repository and the callables client against the in-memory
// database and the dues' server side, writing as the team's manager.
#include "features/dues/data/payment_repository.h"

#include <gtest/gtest.h>

#include <QVariantList>

#include "backend/dues/dues_server_fixture.h"
#include "features/dues/data/payment_functions_repository.h"
#include "features/dues/models/dues_exception.h"
#include "features/dues/models/payment_allocation.h"
#include "features/dues/models/request_share.h"
#include "platform/async/testing/fake_clock.h"

namespace qv::dues {
namespace {

namespace docdb = platform::docdb;
using platform::testing::codeOf;

// Takes whole seconds, so at(5000) is 5,000,000,000 microseconds after the epoch.
core::DateTime at(qint64 seconds) { return core::DateTime::fromMicrosecondsSinceEpoch(seconds * 1'000'000); }

// Tests write through `payments` or `functions`, run the returned task with harness.await, and
// then compare what request() and payment() give. The account signed in on the harness and the
// actor passed to a write are separate things, so a test that changes one usually has to change
// the other as well.
class PaymentRepositoryTest : public backend::dues::testing::DuesServerTest {
 protected:
  // Judges the share at the fixed second 1000, so a status does not depend on where the harness
  // clock stands.
  RequestShare share(const QString& requestId, const QString& uid) {
    return RequestShare(request(requestId), payment(requestId, uid), at(1000));
  }
  // The backend's clock, which a player's own entry is dated by.
  core::DateTime now() const {
    return core::DateTime::fromMicrosecondsSinceEpoch(
        std::chrono::duration_cast<std::chrono::microseconds>(harness.clock().now().time_since_epoch()).count());
  }
  // Names ada as the actor whoever is signed in; the last test relies on that to be refused. The
  // default time makes two calls with the same amount produce equal entries, which the removal
  // test needs.
  void record(const QString& uid, std::vector<PaymentAllocation> allocations, qint64 when = 5000) {
    harness.await(
        payments.recordAllocations(std::move(allocations), ada, PaymentMethod::cash, at(when), "s1", "t1", uid));
  }
  // Turns only a DuesException into text. Another kind of exception passes through and fails the
  // test, so a refusal by the database cannot be mistaken for one by the repository.
  QString failureOf(platform::async::Task<> task) {
    try {
      harness.await(std::move(task));
    } catch (const DuesException& error) {
      return error.code() + ": " + error.message();
    }
    return "ok";
  }

  // Keeps a pointer to the harness's database. The harness belongs to the base class, so it is
  // built before this member and destroyed after it.
  PaymentRepository payments{harness.database()};
  PaymentFunctionsRepository functions{harness.functions()};
};

// Builds the callable's data twice from one request, first with a due date and a single
// installment, then with no due date and four installments. No database is involved, hence no
// fixture.
TEST(PaymentRequestDataTest, TimesInMillisecondsAndInstallmentsOnlyFromTwo) {
  const core::DateTime due = core::DateTime::local(2025, 3, 2, 23, 59, 59);
  NewPaymentRequest request{.amountCents = 10000,
                            .category = PaymentRequestCategory::team,
                            .dueDate = due,
                            .installments = {PaymentInstallment{.amountCents = 10000, .dueDate = due}},
                            .seasonId = "s1",
                            .teamId = "t1",
                            .title = "Jerseys"};
  QVariantMap data = createPaymentRequestData(request);
  EXPECT_EQ(data.value("dueDate").toLongLong(), due.microsecondsSinceEpoch() / 1000);
  // The due time falls on a whole second, so its milliseconds divide by 1000; a count of seconds
  // ending in :59 would not.
  EXPECT_EQ(data.value("dueDate").toLongLong() % 1000, 0)
      << "seconds since the epoch would be a thousand times smaller";
  // A single installment for the full 10000 says no more than the request itself, so it is not
  // sent.
  EXPECT_FALSE(data.contains("installments"));
  // The flag is sent even when it is false, so the key has to be there with an explicit value.
  EXPECT_TRUE(data.contains("remindBeforeDue"));
  EXPECT_EQ(data.value("remindBeforeDue"), QVariant(false));
  EXPECT_EQ(data.value("category"), QVariant("team"));
  // QVariantMap returns its keys sorted, so the expected list is alphabetical. Comparing the whole
  // list also catches a key that should have been left out.
  EXPECT_EQ(data.keys(),
            (QStringList{"amountCents", "category", "dueDate", "remindBeforeDue", "seasonId", "teamId", "title"}));

  request.dueDate.reset();
  // Four installments of 2500 make up the 10000. One is dated a microsecond early to show the
  // rounding, and two have no date.
  request.installments = {PaymentInstallment{.amountCents = 2500, .dueDate = due},
                          PaymentInstallment{.amountCents = 2500},
                          PaymentInstallment{.amountCents = 2500, .dueDate = due.addMicroseconds(-1)},
                          PaymentInstallment{.amountCents = 2500}};
  data = createPaymentRequestData(request);
  EXPECT_FALSE(data.contains("dueDate"));
  const QVariantList sent = data.value("installments").toList();
  ASSERT_EQ(sent.size(), 4);
  EXPECT_EQ(sent[0].toMap().value("dueDate").toLongLong(), due.microsecondsSinceEpoch() / 1000);
  // A missing key and a stored null both read as null here, so the check accepts either form.
  EXPECT_TRUE(sent[1].toMap().value("dueDate").isNull());
  // One microsecond before a whole millisecond must land on the millisecond before it; rounding to
  // the nearest would give the due time itself.
  EXPECT_EQ(sent[2].toMap().value("dueDate").toLongLong(), due.microsecondsSinceEpoch() / 1000 - 1) << "rounded down";
}

TEST_F(PaymentRepositoryTest, TheCallablesAnswerThroughTheClient) {
  const NewPaymentRequest fees{.amountCents = 4000, .seasonId = "s1", .teamId = "t1", .title = "Fees"};
  const QString id = harness.await(functions.createPaymentRequest(fees));
  EXPECT_EQ(request(id).title, "Fees");
  EXPECT_EQ(harness.await(functions.sendPaymentReminder(id, "s1", "t1")), 3);
  EXPECT_EQ(harness.await(functions.sendBalanceReminders("s1", "t1", dee)), 1);
  // The same request that succeeded above is now refused, so the answer depends on who is signed
  // in and not on the data.
  harness.signIn("dee");
  EXPECT_EQ(codeOf([&] { harness.await(functions.createPaymentRequest(fees)); }), "permission-denied");
}

TEST_F(PaymentRepositoryTest, ClosingWritesClosedAtAndCancellingBoth) {
  const QString closed = raise();
  const QString cancelled = raise();
  harness.await(payments.closeRequest("t1", "s1", closed));
  harness.await(payments.cancelRequest("t1", "s1", cancelled));
  EXPECT_TRUE(request(closed).closedAt.has_value());
  EXPECT_FALSE(request(closed).cancelledAt.has_value());
  EXPECT_TRUE(request(cancelled).closedAt.has_value());
  // Equal times show that both fields are set from the same server time. A cancelled request
  // therefore also counts as closed for code that looks at closedAt alone.
  EXPECT_EQ(request(cancelled).cancelledAt, request(cancelled).closedAt);
}

TEST_F(PaymentRepositoryTest, OneAmountOverTwoRequestsSettlesTheFirstAndPartlyPaysTheSecond) {
  const QString a = raise({{"amountCents", 2500}, {"dueDate", 2000000LL}});
  const QString b = raise({{"amountCents", 5000}, {"dueDate", 3000000LL}});
  // b is passed first, yet a is served first because it is due earlier: 2500 of the 6000 settles
  // a, and the remaining 3500 goes towards b's 5000.
  const std::vector<PaymentAllocation> allocations = allocatePayment({share(b, dee), share(a, dee)}, 6000);
  EXPECT_EQ(allocations, (std::vector<PaymentAllocation>{{a, 2500}, {b, 3500}}));
  record(dee, allocations);
  const Payment first = payment(a, dee);
  const Payment second = payment(b, dee);
  EXPECT_EQ(first.status, PaymentStatus::paid);
  EXPECT_EQ(first.paidCents, 2500);
  EXPECT_EQ(
      first.entries,
      (QList<PaymentEntry>{{.amountCents = 2500, .paidAt = at(5000), .markedBy = ada, .method = PaymentMethod::cash}}));
  EXPECT_EQ(first.paidAt, at(5000));
  EXPECT_EQ(first.method, PaymentMethod::cash);
  // A part payment has no stored status of its own: 3500 of 5000 stays unpaid, and only paidCents
  // shows the progress.
  EXPECT_EQ(second.status, PaymentStatus::unpaid);
  EXPECT_EQ(second.paidCents, 3500);
  EXPECT_EQ(second.entries.size(), 1);
  expectAggregatesCurrent(a);
  expectAggregatesCurrent(b);
  EXPECT_EQ(request(a).paidCount, 1);
}

TEST_F(PaymentRepositoryTest, TheStatusFollowsTheFreshFiguresToTheCent) {
  const QString id = raise();
  // The request asks 4000, so 3999 is one cent short and must not be taken as settled. The next
  // cent brings the sum to exactly the due amount, which is enough.
  record(dee, {{id, 3999}});
  EXPECT_EQ(payment(id, dee).status, PaymentStatus::unpaid);
  record(dee, {{id, 1}}, 6000);
  EXPECT_EQ(payment(id, dee).status, PaymentStatus::paid);
  EXPECT_EQ(payment(id, dee).paidCents, 4000);
  expectAggregatesCurrent(id);
}

TEST_F(PaymentRepositoryTest, RemovingTakesTheFirstOfTwoIdenticalEntriesAndAGoneEntryWritesNothing) {
  const QString id = raise();
  record(dee, {{id, 1000}});
  // Same amount, time, actor and method as the call before, so the two stored entries cannot be
  // told apart.
  record(dee, {{id, 1000}});
  const PaymentEntry twice = payment(id, dee).entries.front();
  ASSERT_EQ(payment(id, dee).entries, (QList<PaymentEntry>{twice, twice}));
  harness.signIn("bob");
  // Removal matches by value, so one call must take one of the twins and leave the other, bringing
  // 2000 down to 1000.
  harness.await(payments.removePaymentEntry(twice, bob, id, "s1", "t1", dee));
  Payment after = payment(id, dee);
  EXPECT_EQ(after.entries, QList<PaymentEntry>{twice});
  EXPECT_EQ(after.paidCents, 1000);
  // The record's markedBy names whoever wrote last, here by removing, while the entry that stays
  // still carries ada's mark.
  EXPECT_EQ(after.markedBy, bob);
  harness.signIn("ada");
  harness.await(payments.removePaymentEntry(twice, ada, id, "s1", "t1", dee));
  after = payment(id, dee);
  EXPECT_TRUE(after.entries.isEmpty());
  EXPECT_EQ(after.paidCents, 0);
  EXPECT_EQ(after.status, PaymentStatus::unpaid);
  // With the last entry gone the record has no payment to take a time or method from, so both are
  // cleared.
  EXPECT_EQ(after.paidAt, std::nullopt);
  EXPECT_EQ(after.method, std::nullopt);
  // Names bob although ada is signed in, so a write would either be refused or show up in
  // markedBy.
  harness.await(payments.removePaymentEntry(twice, bob, id, "s1", "t1", dee));
  EXPECT_EQ(payment(id, dee).markedBy, ada) << "removed by another device first: nothing written";
  harness.await(payments.removePaymentEntry(twice, bob, id, "s1", "t1", "nobody"));
  EXPECT_FALSE(stored(requestPath(id) + "/payments/nobody")) << "no record is made for a removal";
  expectAggregatesCurrent(id);
}

// An old entry of a negative amount (no form records one) counts nothing
// and leaves the record writable.
TEST_F(PaymentRepositoryTest, ANegativeOldEntryCountsNothingAndTheRecordStaysWritable) {
  const QString id = raise();
  // Seeded past the repository, since the record must hold an entry of -500. Its paidCents of 1500
  // leaves that entry out; a plain sum would be 1000.
  seed(requestPath(id) + "/payments/" + dee, {{"uid", dee},
                                              {"status", "unpaid"},
                                              {"paidCents", qint64{1500}},
                                              {"entries", docdb::Array{docdb::Map{{"amountCents", qint64{-500}},
                                                                                  {"paidAt", docdb::Timestamp{2000, 0}},
                                                                                  {"markedBy", ada},
                                                                                  {"method", nullptr}},
                                                                       docdb::Map{{"amountCents", qint64{1500}},
                                                                                  {"paidAt", docdb::Timestamp{2500, 0}},
                                                                                  {"markedBy", ada},
                                                                                  {"method", nullptr}}}}});
  record(dee, {{id, 1000}});
  // 1500 + 1000, with the negative entry counted as zero; a plain sum of the three entries would
  // be 2000.
  EXPECT_EQ(payment(id, dee).paidCents, 2500);
  // Index 1 is the seeded 1500, because the negative entry keeps its place at index 0. Had it been
  // dropped, this would pick the new 1000 and the removal would leave 1500.
  const PaymentEntry earlier = payment(id, dee).entries[1];
  harness.await(payments.removePaymentEntry(earlier, ada, id, "s1", "t1", dee));
  EXPECT_EQ(payment(id, dee).paidCents, 1000);
  // Lowering the due amount to the 1000 already paid settles the record without a new entry.
  harness.await(payments.setMemberAmount(1000, ada, id, "s1", "t1", dee));
  EXPECT_EQ(payment(id, dee).status, PaymentStatus::paid);
}

TEST_F(PaymentRepositoryTest, WaivingReadsPaidAndKeepsWhatWasRecorded) {
  const QString id = raise();
  record(dee, {{id, 1000}});
  // With 0 due, the 1000 already recorded covers the amount, so the status becomes paid while the
  // money stays on the record.
  harness.await(payments.setMemberAmount(0, ada, id, "s1", "t1", dee));
  const Payment waived = payment(id, dee);
  EXPECT_EQ(waived.amountDueCents, 0);
  EXPECT_EQ(waived.paidCents, 1000);
  EXPECT_EQ(waived.status, PaymentStatus::paid);
  EXPECT_EQ(shareStatus(share(id, dee)), DuesStatus::paid);
  // The status is worked out again on each change of amount: 1000 paid no longer covers 1500, so a
  // waiver can be undone.
  harness.await(payments.setMemberAmount(1500, ada, id, "s1", "t1", dee));
  EXPECT_EQ(payment(id, dee).status, PaymentStatus::unpaid);
  EXPECT_EQ(failureOf(payments.setMemberAmount(-1, ada, id, "s1", "t1", dee)),
            "invalid-argument: An amount can't be below $0.");

  // A record marked paid without entries keeps its implied entry.
  seed(requestPath(id) + "/payments/" + eve, {{"uid", eve}, {"status", "paid"}, {"paidAt", docdb::Timestamp{3000, 0}}});
  // The seeded record has neither paidCents nor entries, so being marked paid stands for the
  // request's full 4000. That sum must become an entry before the due amount rises to 5000, or it
  // would be lost.
  harness.await(payments.setMemberAmount(5000, ada, id, "s1", "t1", eve));
  EXPECT_EQ(payment(id, eve).paidCents, 4000);
  EXPECT_EQ(payment(id, eve).entries.size(), 1);
  expectAggregatesCurrent(id);
}

TEST_F(PaymentRepositoryTest, WritesKeepPaidMoneyTheEntriesDoNotHold) {
  // The request asks 4000; records as other writers leave them.
  const QString id = raise();
  // Hides the fixture's stored() within this test: this one seeds a payment record and fills in
  // its uid.
  const auto stored = [&](const QString& uid, docdb::Map data) {
    data.emplace("uid", uid);
    seed(requestPath(id) + "/payments/" + uid, std::move(data));
  };
  stored(dee, {{"status", "paid"}});                                 // marked paid, no time, no entries
  stored(eve, {{"status", "unpaid"}, {"paidCents", qint64{1000}}});  // paidCents alone
  // Here 400 of the 1000 is listed as an entry, which leaves 600 held by paidCents alone.
  stored(cy, {{"status", "unpaid"},
              {"paidCents", qint64{1000}},
              {"entries", docdb::Array{docdb::Map{{"amountCents", qint64{400}},
                                                  {"paidAt", docdb::Timestamp{2000, 0}},
                                                  {"markedBy", ada},
                                                  {"method", nullptr}}}}});

  harness.await(payments.setMemberAmount(5000, ada, id, "s1", "t1", dee));
  EXPECT_EQ(payment(id, dee).paidCents, 4000) << "what was paid before stays paid";
  // 5000 now due less the 4000 carried over.
  EXPECT_EQ(shareOwedCents(share(id, dee)), 1000);

  record(eve, {{id, 500}});
  const Payment eves = payment(id, eve);
  EXPECT_EQ(eves.paidCents, 1500);
  // Asserted, not just expected, because the next lines index both entries.
  ASSERT_EQ(eves.entries.size(), 2);
  EXPECT_EQ(eves.entries[0].amountCents, 1000) << "one entry stands for what was paid before";
  EXPECT_EQ(eves.entries[1].amountCents, 500);

  // Reading does not add the carried entry, so the front one is still the listed 400. Removing it
  // takes 1000 down to 600.
  const PaymentEntry listed = payment(id, cy).entries.front();
  harness.await(payments.removePaymentEntry(listed, ada, id, "s1", "t1", cy));
  EXPECT_EQ(payment(id, cy).paidCents, 600) << "only the removed entry's money goes";
  expectAggregatesCurrent(id);
}

TEST_F(PaymentRepositoryTest, AddingAMemberWritesTheWholeRecordUnpaid) {
  const QString id = raise();
  // Gives dee's record a different amount and marker first, so the next write has something to
  // replace.
  harness.await(payments.setMemberAmount(2500, ada, id, "s1", "t1", dee));
  harness.signIn("bob");  // a record is marked by the manager who writes it
  harness.await(payments.addMemberToRequest(4000, bob, id, "s1", "t1", dee));
  // Compares the whole record; fields not named here must have their default values, so leftovers
  // of the earlier record would fail it.
  EXPECT_EQ(payment(id, dee), (Payment{.uid = dee, .markedBy = bob, .amountDueCents = 4000, .paidCents = 0}))
      << "a record already there is replaced";
  harness.signIn("ada");
  // Adding with 0 stores unpaid, unlike setMemberAmount with 0, which works out the status and
  // stores paid. Code that reads the stored status alone would see the two differently;
  // shareStatus does not.
  harness.await(payments.addMemberToRequest(0, ada, id, "s1", "t1", bob));
  EXPECT_EQ(payment(id, bob), (Payment{.uid = bob, .markedBy = ada, .amountDueCents = 0, .paidCents = 0}));
  EXPECT_EQ(payment(id, bob).status, PaymentStatus::unpaid) << "a share of nothing is stored unpaid too";
  EXPECT_EQ(shareStatus(share(id, bob)), DuesStatus::paid) << "and reads as settled";
  expectAggregatesCurrent(id);
}

TEST_F(PaymentRepositoryTest, ConcurrentRecordingEndsConsistent) {
  const QString id = raise();
  // Both tasks are created before either is awaited, so their transactions may overlap. Neither
  // amount alone reaches the 4000 asked.
  platform::async::Task<> first =
      payments.recordAllocations({{id, 1500}}, ada, PaymentMethod::cash, at(5000), "s1", "t1", dee);
  platform::async::Task<> second =
      payments.recordAllocations({{id, 2500}}, ada, PaymentMethod::venmo, at(5001), "s1", "t1", dee);
  harness.await(std::move(first));
  harness.await(std::move(second));
  const Payment both = payment(id, dee);
  // A lost update would leave one entry and 1500 or 2500 paid. The order of the entries is not
  // checked, since either write may commit first.
  EXPECT_EQ(both.entries.size(), 2);
  EXPECT_EQ(both.paidCents, 4000);
  EXPECT_EQ(both.status, PaymentStatus::paid);
  expectAggregatesCurrent(id);
  // Two payments by one member still count as one paid member.
  EXPECT_TRUE(request(id).paidCount == 1);
}

TEST_F(PaymentRepositoryTest, APlayerRecordsOnlyTheirOwnPaymentsAndReadsNoOthers) {
  const QString id = raise();
  harness.signIn("dee");
  EXPECT_EQ(codeOf([&] { record(dee, {{id, 4000}}); }), "permission-denied") << "marked by the manager";
  EXPECT_EQ(codeOf([&] {
              // The actor now matches the account signed in, so what is refused is the write to
              // eve's record.
              harness.await(payments.recordAllocations({{id, 1000}}, dee, std::nullopt, at(5000), "s1", "t1", eve));
            }),
            "permission-denied")
      << "another player's record";
  // The refused attempt on dee's own record must have left nothing behind.
  EXPECT_EQ(payment(id, dee).paidCents, 0);
  // Actor, account and member are all dee here, and the entry is dated by the backend's clock
  // instead of a fixed time.
  harness.await(payments.recordAllocations({{id, 1000}}, dee, std::nullopt, now(), "s1", "t1", dee));
  EXPECT_EQ(payment(id, dee).paidCents, 1000);
  std::vector<std::vector<Payment>> seen;
  // The callback writes into `seen`, which is declared first and so outlives the subscription.
  const auto listening =
      payments.watchPayments("t1", "s1", id).listen([&](const std::vector<Payment>& list) { seen.push_back(list); });
  harness.settle();
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_EQ(seen.back().size(), 1u);
  EXPECT_EQ(seen.back().front().uid, dee);
}

}  // namespace
}  // namespace qv::dues
