// The ledger's lists of recorded payments, billed members and overdue money.
#include "features/dues/models/ledger_queries.h"

#include <gtest/gtest.h>

#include "features/dues/models/dues_test_values.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using namespace testing;

// Sets paidCents to the sum of the entries so the two agree: entries of 1000 and 500 give 1500.
// The status stays unpaid, even when the sum covers the request.
Payment paidWith(const QString& uid, QList<PaymentEntry> entries) {
  Payment record = payment(uid);
  qint64 paid = 0;
  for (const PaymentEntry& entry : entries) paid += entry.amountCents;
  record.paidCents = paid;
  record.entries = std::move(entries);
  return record;
}

teams::UidMap<QString> namesOf(std::initializer_list<std::pair<QString, QString>> pairs) {
  teams::UidMap<QString> names;
  for (const auto& [uid, name] : pairs) names.insertOrAssign(uid, name);
  return names;
}

// Builds the nested map from request id to uid to payment. Records are keyed by their own uid, so
// a second record with the same uid under one request would replace the first.
SeasonPayments paymentsOf(std::initializer_list<std::pair<QString, std::vector<Payment>>> byRequest) {
  SeasonPayments season;
  for (const auto& [requestId, records] : byRequest) {
    PaymentsByUid byUid;
    for (const Payment& record : records) byUid.insertOrAssign(record.uid, record);
    season.insertOrAssign(requestId, byUid);
  }
  return season;
}

PaymentEntry entry(qint64 cents, core::DateTime at) { return {.amountCents = cents, .paidAt = at, .markedBy = "boss"}; }

// Three members: ann paid on a closed and an open request, bob paid once by
// a record marked paid without entries, cy was never billed.
TeamLedger ledgerOfThree() {
  // Created in January and closed in February, so a list that skipped closed requests would miss
  // ann's 3000.
  PaymentRequest closed = request("old", 3000);
  closed.closedAt = day(2, 1);
  const PaymentRequest open = request("new", 5000, day(4, 1), {}, 2);
  // With no paid sum and no entries, the status is the only sign that bob paid. His amount has to
  // come from the request's 5000 and his date from paidAt.
  Payment marked = payment("bob", std::nullopt, {}, PaymentStatus::paid);
  marked.paidAt = day(3, 9);
  const SeasonPayments payments = paymentsOf({
      {"old", {paidWith("ann", {entry(3000, day(1, 20))})}},
      {"new", {paidWith("ann", {entry(1000, day(3, 1)), entry(500, day(3, 10))}), marked}},
  });
  // The newer request is passed first, so the expected lists cannot simply come from sorting by
  // creation date beforehand. The ledger is taken as of March 15, before the open request is due
  // on April 1.
  return buildTeamLedger(namesOf({{"ann", "Ann"}, {"bob", "Bob"}, {"cy", "Cy"}}), payments, {open, closed}, day(3, 15));
}

QStringList shown(const std::vector<PaidEntry>& paid) {
  QStringList lines;
  for (const PaidEntry& item : paid) lines << item.request.title + " " + QString::number(item.entry.amountCents);
  return lines;
}

TEST(LedgerQueriesTest, PaymentsAreListedNewestFirstOverOpenAndClosedRequests) {
  const TeamLedger ledger = ledgerOfThree();
  // Ann's entries are dated March 10, March 1 and January 20, so the two payments on the newer
  // request come out in reverse of their stored order.
  EXPECT_EQ(shown(memberPaymentEntries(*memberBalanceFor(ledger, "ann"))),
            (QStringList{"NEW 500", "NEW 1000", "OLD 3000"}));
  EXPECT_EQ(shown(memberPaymentEntries(*memberBalanceFor(ledger, "bob"))), QStringList{"NEW 5000"})
      << "a record marked paid stands as one entry";

  QStringList recent;
  for (const RecentPayment& item : recentPayments(ledger, 3))
    recent << item.member.name + " " + QString::number(item.paid.entry.amountCents);
  // Bob's payment of March 9 falls between ann's of March 10 and March 1, which shows that the
  // members' lists are merged. The limit of 3 drops her payment of January 20.
  EXPECT_EQ(recent, (QStringList{"Ann 500", "Bob 5000", "Ann 1000"}));
  // Only four payments exist, so a larger limit adds nothing.
  EXPECT_EQ(recentPayments(ledger, 12).size(), 4u);
  EXPECT_TRUE(recentPayments(ledger, 0).empty());
}

TEST(LedgerQueriesTest, MembersWithSharesLeaveOutTheUnbilled) {
  QStringList names;
  for (const MemberBalance& member : membersWithShares(ledgerOfThree())) names << member.name;
  // Sorted here so that the test checks who is listed and not the ledger's own order.
  names.sort();
  EXPECT_EQ(names, (QStringList{"Ann", "Bob"}));
}

TEST(LedgerQueriesTest, OverdueMoneyOfARequestAddsUpItsShares) {
  const PaymentRequest due = request("fees", 4000, day(3, 1));
  // Both records have the status unpaid, so the result rests on the paid sums: ann is short by
  // 4000 - 1000 = 3000, and bob by nothing.
  const SeasonPayments payments = paymentsOf({{"fees", {payment("ann", 1000), payment("bob", 4000)}}});
  const teams::UidMap<QString> names = namesOf({{"ann", "Ann"}, {"bob", "Bob"}});
  const TeamLedger ledger = buildTeamLedger(names, payments, {due}, day(3, 15));
  EXPECT_EQ(requestOverdueCents(requestRowFor(ledger, ledger.requests.front())), 3000);
  // The same payments seen two weeks before the due date: ann still owes 3000, but none of it is
  // overdue.
  const TeamLedger early = buildTeamLedger(names, payments, {due}, day(2, 15));
  EXPECT_EQ(requestOverdueCents(requestRowFor(early, early.requests.front())), 0) << "nothing due yet";
}

}  // namespace
}  // namespace qv::dues
