// Finished requests on the History tab and the collected strip.
#include "features/dues/views/history_views.h"

#include <gtest/gtest.h>

#include "features/dues/models/dues_test_values.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using namespace testing;

// Builds the row with one share per record, all seen from Apr 1. The records are taken by value,
// so moving them out leaves the caller's alone.
RequestRow rowOf(PaymentRequest request, std::vector<Payment> records) {
  RequestRow row{.request = request};
  for (Payment& record : records) {
    // Has to come before the record is moved into the share below, as it still reads the uid.
    const MemberBalance member{.uid = record.uid, .name = record.uid.toUpper()};
    row.pairs.emplace_back(RequestShare(request, std::move(record), day(4, 1)), member);
  }
  return row;
}

TEST(HistoryViewsTest, EachEndReadsItsOwnWay) {
  // Ann paid her 4000 cents and bob 1000 of his, so 5000 of 8000 came in and one of two shares is
  // settled.
  PaymentRequest closed = request("fees", 4000);
  closed.closedAt = day(3, 12);
  const RequestRow partly = rowOf(closed, {payment("ann", 4000), payment("bob", 1000)});
  EXPECT_EQ(historyStatusLine(partly), "CLOSED MAR 12 · 1/2 PAID");
  const HistoryRequestCard partlyCard(partly, {});
  EXPECT_EQ(partlyCard.amountText(), "$50 of $80");
  ASSERT_NE(partlyCard.unpaidList(), nullptr);
  EXPECT_EQ(partlyCard.unpaidList()->lineCount(), 1) << "bob did not pay";

  PaymentRequest settled = request("ice", 2000);
  // closedAt stays unset, so the date has to come from settledAt.
  settled.settledAt = day(3, 20);
  const RequestRow paid = rowOf(settled, {payment("ann", 2000)});
  EXPECT_EQ(historyStatusLine(paid), "SETTLED MAR 20 · 1/1 PAID") << "dated by settledAt without closedAt";
  const HistoryRequestCard paidCard(paid, {});
  EXPECT_EQ(paidCard.amountText(), "$20") << "no billed amount once settled";
  EXPECT_EQ(paidCard.unpaidList(), nullptr);

  PaymentRequest cancelled = request("trip", 5000);
  // The shown day comes from closedAt; historyEndDate does not read cancelledAt.
  cancelled.closedAt = day(3, 2);
  cancelled.cancelledAt = day(3, 2);
  const HistoryRequestCard cancelledCard(rowOf(cancelled, {payment("ann")}), {});
  EXPECT_EQ(cancelledCard.statusLine(), "CANCELLED MAR 2 · NOBODY OWED THIS");
  EXPECT_TRUE(cancelledCard.amountText().isEmpty()) << "no money on a cancelled request";

  EXPECT_EQ(historyEndDate(request("old", 100)), "JAN 1") << "neither closed nor settled: its creation";
}

TEST(HistoryViewsTest, TheStripSurvivesNothingBilled) {
  // An unguarded 0 / 0 would be NaN, which equals nothing and would fail this comparison.
  const CollectedProgressStrip empty(0, 0);
  EXPECT_EQ(empty.fraction(), 0);
  EXPECT_EQ(empty.label(), "$0 / $0");
  EXPECT_DOUBLE_EQ(CollectedProgressStrip(3000, 12000).fraction(), 0.25);
}

}  // namespace
}  // namespace qv::dues
