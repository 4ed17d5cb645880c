// The ledger's figures, order and request rows, and how a recorded amount
// is spread over installments.
#include "features/dues/models/team_ledger.h"

#include <gtest/gtest.h>

#include "features/dues/models/dues_test_values.h"
#include "features/dues/models/payment_allocation.h"

namespace qv::dues {
namespace {

using namespace testing;

std::vector<qint64> amountsOf(const RequestShare& share) {
  std::vector<qint64> amounts;
  for (const InstallmentShare& installment : share.installments) amounts.push_back(installment.amountCents);
  return amounts;
}

std::vector<qint64> appliedOf(const RequestShare& share) {
  std::vector<qint64> applied;
  for (const InstallmentShare& installment : share.installments) applied.push_back(installment.appliedCents);
  return applied;
}

// Each case gives a plan, one member's payment, and the amounts and applied money expected from
// the constructor.
TEST(RequestShareTest, InstallmentsScaleToTheMemberAndTakePaidMoneyInPlanOrder) {
  struct Case {
    QList<PaymentInstallment> plan;
    Payment payment;
    std::vector<qint64> amounts;
    std::vector<qint64> applied;
  };
  // Case one cuts 999.9 to 999 twice and leaves 1335; case two cuts 2500.25 to 2500 and leaves
  // 2501. The all-zero plan puts its 2500 in the last step. In the fourth, 2500 paid fills the
  // first step and 1000 of the second. The fifth is waived, so every step becomes 0.
  const std::vector<Case> cases{
      {{step(3000), step(3000), step(4000)}, payment("u", 0, 3333), {999, 999, 1335}, {0, 0, 0}},
      {{step(2500), step(2500), step(2500), step(2500)},
       payment("u", 0, 10001),
       {2500, 2500, 2500, 2501},
       {0, 0, 0, 0}},
      {{step(0), step(0), step(0)}, payment("u", 0, 2500), {0, 0, 2500}, {0, 0, 0}},
      {{step(1500), step(1500), step(2000)}, payment("u", 2500), {1500, 1500, 2000}, {1500, 1000, 0}},
      {{step(1500), step(1500), step(2000)}, payment("u", 0, 0), {0, 0, 0}, {0, 0, 0}},
      // Amounts near the 64-bit edge scale without overflowing in between.
      {{step(4'000'000'000'000'000'000), step(4'000'000'000'000'000'000)},
       payment("u", 0, 6'000'000'000'000'000'000),
       {3'000'000'000'000'000'000, 3'000'000'000'000'000'000},
       {0, 0}},
  };
  for (const Case& c : cases) {
    // Halving first and doubling at the end gives the exact sum because all the step amounts are
    // even. The total matters only in the fourth case, whose payment has no due amount of its own.
    const qint64 total = [&] {
      qint64 sum = 0;
      for (const auto& s : c.plan) sum += s.amountCents / 2;
      return sum * 2;
    }();
    const RequestShare share(request("r", total, {}, c.plan), c.payment, day(1, 1));
    EXPECT_EQ(amountsOf(share), c.amounts);
    EXPECT_EQ(appliedOf(share), c.applied);
  }
  // A request without a plan gets a single installment, scaled from 4000 to the member's 3000 and
  // keeping the request's due date.
  const RequestShare single(request("r", 4000, day(5, 1)), payment("u", 0, 3000), day(1, 1));
  ASSERT_EQ(single.installments.size(), 1u);
  EXPECT_EQ(single.installments[0].amountCents, 3000);
  EXPECT_EQ(single.installments[0].dueDate, day(5, 1));
}

TEST(RequestShareTest, FiguresOfOneShare) {
  // With neither a paid nor a due amount stored, the paid status alone makes the request's 4000
  // count as paid.
  const RequestShare markedPaid(request("r", 4000), payment("u", std::nullopt, std::nullopt, PaymentStatus::paid),
                                day(1, 1));
  EXPECT_EQ(sharePaidCents(markedPaid), 4000);
  EXPECT_EQ(shareStatus(markedPaid), DuesStatus::paid);

  // The due date is long past, yet a share of 0 can be neither owed nor overdue.
  const RequestShare waived(request("r", 4000, day(1, 1)), payment("u", 0, 0), day(3, 1));
  EXPECT_EQ(shareOwedCents(waived), 0);
  EXPECT_EQ(shareOverdueCents(waived), 0);
  EXPECT_TRUE(isShareWaived(waived));

  // Due at 23:59:59 is not overdue that day, and is the next day.
  const core::DateTime dueTonight = core::DateTime::local(2026, 4, 1, 23, 59, 59);
  EXPECT_EQ(shareStatus(RequestShare(request("r", 4000, dueTonight), payment("u"), day(4, 1))), DuesStatus::due);
  // 1000 of 4000 is paid, so 3000 is overdue once April 1 has ended.
  const RequestShare late(request("r", 4000, dueTonight), payment("u", 1000), day(4, 2));
  EXPECT_EQ(shareStatus(late), DuesStatus::late);
  EXPECT_EQ(shareOverdueCents(late), 3000);

  const RequestShare plan(request("r", 5000, {}, {step(1500, day(2, 1)), step(1500, day(3, 1)), step(2000, day(4, 1))}),
                          payment("u", 2500), day(3, 15));
  // The 2500 covers the first 1500 and 1000 of the second step, so 500 of the March 1 step is
  // overdue on March 15. The April step is not due yet and adds nothing.
  EXPECT_EQ(shareOverdueCents(plan), 500);
  EXPECT_EQ(firstOverdueInstallment(plan)->index, 1);
  EXPECT_EQ(nextUnpaidInstallment(plan)->index, 1);
}

TEST(RequestShareTest, EffectiveEntriesOfARecordMarkedPaidWithoutEntries) {
  Payment marked = payment("u", std::nullopt, std::nullopt, PaymentStatus::paid);
  marked.paidAt = day(2, 1);
  const QList<PaymentEntry> entries = effectiveEntries(RequestShare(request("r", 4000), marked, day(3, 1)));
  ASSERT_EQ(entries.size(), 1);
  // No markedBy is stored, so the member's own uid stands in for it.
  EXPECT_EQ(entries[0], (PaymentEntry{.amountCents = 4000, .paidAt = day(2, 1), .markedBy = "u"}));
  marked.markedBy = "boss";
  EXPECT_EQ(effectiveEntries(RequestShare(request("r", 4000), marked, day(3, 1)))[0].markedBy, "boss");
  // Without a payment date there is nothing to date an entry with, so the list is empty.
  marked.paidAt.reset();
  EXPECT_TRUE(effectiveEntries(RequestShare(request("r", 4000), marked, day(3, 1))).empty());
}

// Tests fill names, payments and requests, then call ledger(), which builds a fresh ledger from
// them each time.
struct LedgerCase : ::testing::Test {
  teams::UidMap<QString> names;
  SeasonPayments payments;
  QList<PaymentRequest> requests;

  void name(const QString& uid, const QString& shown) { names.insertOrAssign(uid, shown); }
  void pay(const QString& requestId, const Payment& payment) {
    // Takes the request's existing map, adds the payment and stores the map back, so payments by
    // other members on the same request are kept.
    PaymentsByUid byUid = payments.find(requestId) ? *payments.find(requestId) : PaymentsByUid{};
    byUid.insertOrAssign(payment.uid, payment);
    payments.insertOrAssign(requestId, byUid);
  }
  TeamLedger ledger(const core::DateTime& now = day(3, 1)) const {
    return buildTeamLedger(names, payments, requests, now);
  }
  QStringList order(const TeamLedger& built) const {
    QStringList uids;
    for (const MemberBalance& member : built.members) uids << member.uid;
    return uids;
  }
};

TEST_F(LedgerCase, FiguresOrderAndFormerMembers) {
  // a: open, overdue since Feb 1; b: open, no date; c: closed; x: cancelled.
  requests = {request("a", 4000, day(2, 1)), request("b", 2000), request("c", 1000), request("x", 9000),
              PaymentRequest{.title = "no id"}};
  // c ends on February 15. x gets both dates on February 20, since cancelling a request closes it
  // too.
  requests[2].closedAt = day(2, 15);
  requests[3].cancelledAt = requests[3].closedAt = day(2, 20);
  name("late", "Lee");
  name("due", "bea");
  name("alex", "alex");
  name("paid", "Pat");
  name("none", "Nobody");
  pay("a", payment("late", 1000));
  // due and alex each owe 2000 on b with nothing overdue, so only their shown names, bea and alex,
  // decide their order.
  pay("b", payment("due", 0));
  pay("b", payment("alex", 0));
  pay("a", payment("paid", 4000, std::nullopt, PaymentStatus::paid));
  pay("c", payment("paid", 0));  // owes only on a closed request
  pay("x", payment("late", 0));
  pay("a", payment("gone", 500));    // former member who paid something
  pay("b", payment("ghost", 0, 0));  // former member with nothing either way

  const TeamLedger built = ledger();
  // Five requests went in; the one without an id is dropped, and the cancelled one stays.
  EXPECT_EQ(built.requests.size(), 4);
  // gone owes 3500 overdue on a, late 3000.
  EXPECT_EQ(order(built), (QStringList{"gone", "late", "alex", "due", "paid", "none"}));

  const MemberBalance& late = *memberBalanceFor(built, "late");
  EXPECT_EQ(late.shares.size(), 1u);  // the cancelled request gives no share
  EXPECT_EQ(memberOwedCents(late), 3000);
  EXPECT_EQ(memberOverdueCents(late), 3000);
  EXPECT_EQ(memberDuesStatus(late), DuesStatus::late);
  EXPECT_EQ(late.notOnRequests.size(), 1);  // b only: c is closed, x cancelled

  const MemberBalance& gone = *memberBalanceFor(built, "gone");
  EXPECT_TRUE(gone.isFormer);
  EXPECT_EQ(gone.name, kFormerPlayerName);
  EXPECT_TRUE(gone.notOnRequests.empty());
  // ghost has neither paid nor owed anything, so no row is kept.
  EXPECT_EQ(memberBalanceFor(built, "ghost"), nullptr);

  const MemberBalance& paid = *memberBalanceFor(built, "paid");
  // The 1000 unpaid on closed c does not change the status, but it does count in the billed 4000 +
  // 1000.
  EXPECT_EQ(memberDuesStatus(paid), DuesStatus::paid);
  EXPECT_EQ(memberBilledCents(paid), 5000);
  EXPECT_EQ(memberPaidCents(paid), 4000);
  EXPECT_EQ(memberDuesStatus(*memberBalanceFor(built, "none")), DuesStatus::notSent);

  // The terms follow ledger order: gone, late, alex, due and paid. The member none adds nothing.
  EXPECT_EQ(ledgerBilledCents(built), 4000 + 4000 + 2000 + 2000 + 5000);
  EXPECT_EQ(ledgerPaidCents(built), 1000 + 500 + 4000);
  // gone, late, alex and due owe; paid does not, because c is closed.
  EXPECT_EQ(ledgerOwingCount(built), 4);

  QStringList open;
  for (const RequestRow& row : openRequestRows(built)) open << *row.request.id;
  EXPECT_EQ(open, (QStringList{"a", "b"}));
  QStringList history;
  for (const RequestRow& row : historyRequestRows(built)) history << *row.request.id;
  // Newest ending first: x on February 20, then c on February 15.
  EXPECT_EQ(history, (QStringList{"x", "c"}));
  // The cancelled request is listed, but no member has a share of it.
  EXPECT_TRUE(requestRowFor(built, requests[3]).pairs.empty());
  const RequestRow a = requestRowFor(built, requests[0]);
  // Three members are on a: 1000 + 4000 + 500 is paid and 3000 + 0 + 3500 is still owed, which
  // leaves one share settled.
  EXPECT_EQ(requestPaidCents(a), 5500);
  EXPECT_EQ(requestOwedCents(a), 6500);
  EXPECT_EQ(settledShareCount(a), 1);
}

// The requests are walked as later, undated, sooner: the undated one does not displace a dated
// choice, and April 1 then replaces May 1.
TEST_F(LedgerCase, NextDueInstallmentPrefersTheEarliestDate) {
  requests = {request("later", 1000, day(5, 1)), request("undated", 1000), request("sooner", 1000, day(4, 1))};
  name("u", "U");
  for (const char* id : {"later", "undated", "sooner"}) pay(id, payment("u"));
  // The balance points into a temporary ledger that lives only until the end of this statement;
  // the result holds copies and stays usable.
  const std::optional<ShareInstallment> next = nextDueInstallment(*memberBalanceFor(ledger(), "u"));
  ASSERT_TRUE(next);
  EXPECT_EQ(next->share.request.id, QStringLiteral("sooner"));
}

TEST(AllocationTest, EarliestDueFirstThenOlderRequestThenLowerIndex) {
  const core::DateTime now = day(3, 1);
  const RequestShare a(request("A", 2000, day(5, 1), {}, 1), payment("u"), now);
  const RequestShare b(request("B", 3000, {}, {step(1500, day(4, 15)), step(1500, day(6, 15))}, 2), payment("u"), now);
  // Slots run by date across requests: B's 1500 on April 15, A's 2000 on May 1, B's 1500 on June
  // 15. So 2500 gives B 1500 and A the other 1000.
  EXPECT_EQ(allocatePayment({a, b}, 2500), (std::vector<PaymentAllocation>{{"B", 1500}, {"A", 1000}}));
  // Both B slots merge into one entry of 3000. Only 5000 is owed, so 4000 of the 9000 is not
  // allocated.
  EXPECT_EQ(allocatePayment({a, b}, 9000), (std::vector<PaymentAllocation>{{"B", 3000}, {"A", 2000}}));
  EXPECT_TRUE(allocatePayment({a, b}, 0).empty());
  EXPECT_TRUE(allocatePayment({a, b}, -5).empty());

  // Same day: the older request first; undated slots only after dated ones.
  const RequestShare older(request("old", 1000, day(4, 1), {}, 1), payment("u"), now);
  const RequestShare newer(request("new", 1000, day(4, 1), {}, 2), payment("u"), now);
  const RequestShare undated(request("undated", 1000, {}, {}, 0), payment("u"), now);
  // The shares are passed in the reverse of the expected order, so the result cannot come from
  // input order. old takes its full 1000, new the remaining 500, and undated nothing.
  EXPECT_EQ(allocatePayment({undated, newer, older}, 1500),
            (std::vector<PaymentAllocation>{{"old", 1000}, {"new", 500}}));

  // The share still owes 1000, but a closed request takes no money.
  PaymentRequest closed = request("closed", 1000, day(3, 2));
  closed.closedAt = now;
  EXPECT_TRUE(allocatePayment({RequestShare(closed, payment("u"), now)}, 500).empty());
}

}  // namespace
}  // namespace qv::dues
