// The History tab on narrow windows, for a manager and for a player.
#include "features/dues/views/history_tab.h"

#include <gtest/gtest.h>

#include "features/dues/models/dues_test_values.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using namespace testing;

// Later than every payment made below; the longest run, 15 payments, ends on Mar 15.
const core::DateTime kHistoryNow = day(5, 1);

// A member who paid `count` times, a day apart from Mar 1.
MemberBalance payer(const QString& uid, const PaymentRequest& on, int count) {
  Payment record = payment(uid);
  qint64 paid = 0;
  for (int i = 0; i < count; ++i) {
    record.entries << PaymentEntry{.amountCents = 100, .paidAt = day(3, 1 + i), .markedBy = "boss"};
    paid += 100;
  }
  // The total and the entries are separate fields, so the total is summed in the loop to keep them
  // in step: 15 entries of 100 give 1500 cents.
  record.paidCents = paid;
  return MemberBalance{.uid = uid, .name = uid.toUpper(), .shares = {RequestShare(on, record, kHistoryNow)}};
}

TEST(HistoryTabTest, AManagerSeesTheTwelveNewestPaymentsAndTheFinishedRequests) {
  const PaymentRequest fees = request("fees", 10000);
  // Fifteen payments are more than the limit of 12, so the list has to be cut. They cover 1500 of
  // 10000 cents and the request was not closed, hence no finished requests.
  const TeamLedger ledger{.requests = {fees}, .members = {payer("ann", fees, 15)}, .now = kHistoryNow};
  const HistoryTab tab(nullptr, true, ledger, std::nullopt, {});
  EXPECT_EQ(tab.headings(), (QStringList{"Recent payments", "Closed requests · 0"}));
  ASSERT_EQ(tab.lists().size(), 1u);
  EXPECT_EQ(tab.lists()[0]->titles().size(), 12);
  EXPECT_EQ(tab.lists()[0]->titles().front(), "ANN · FEES");
  EXPECT_TRUE(tab.cards().empty());

  // The same request without members: the list shows its empty text, which titles() returns as its
  // only entry.
  const HistoryTab nobodyPaid(nullptr, true, TeamLedger{.requests = {fees}, .now = kHistoryNow}, std::nullopt, {});
  EXPECT_EQ(nobodyPaid.lists()[0]->titles(), QStringList{"No payments yet."});
}

TEST(HistoryTabTest, APlayerSeesTheirOwnPayments) {
  const PaymentRequest fees = request("fees", 10000);
  const MemberBalance ann = payer("ann", fees, 1);
  const HistoryTab own(nullptr, false, TeamLedger{.requests = {fees}, .members = {ann}, .now = kHistoryNow}, ann, {});
  EXPECT_EQ(own.headings(), QStringList{"Your payments · $1 paid"});
  EXPECT_EQ(own.lists()[0]->titles(), QStringList{"FEES"}) << "no member name on one's own list";

  // A player without a balance row takes both fallbacks of the constructor, the $0 total and the
  // empty list.
  const HistoryTab none(nullptr, false, TeamLedger{}, std::nullopt, {});
  EXPECT_EQ(none.headings(), QStringList{"Your payments · $0 paid"});
  EXPECT_EQ(none.lists()[0]->titles(), QStringList{"Nothing paid yet this season."});
}

}  // namespace
}  // namespace qv::dues
