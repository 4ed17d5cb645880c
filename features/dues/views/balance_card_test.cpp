// What the member's own balance card says, by what is owed and when.
#include "features/dues/views/balance_card.h"

#include <gtest/gtest.h>

#include "core/ui/controls/pav_button.h"
#include "features/dues/models/dues_test_values.h"
#include "platform/testing/input/real_input.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using namespace testing;
using CardTone = BalanceCardTexts::Tone;

// The share is built with the given `now`, so whether something is overdue depends on the test's
// own day and not on the clock.
MemberBalance rowWith(PaymentRequest request, Payment record, core::DateTime now) {
  return MemberBalance{.uid = "u", .name = "Ann", .shares = {RequestShare(std::move(request), std::move(record), now)}};
}

TEST(BalanceCardTest, SaysWhatIsOwedAndWhen) {
  // Amounts are in cents. In the third case $5 is paid on two $20 steps: $35 stays owed in all,
  // and the first step still lacks $15, which is the "Next" amount.
  const core::DateTime now = day(3, 10);
  const struct {
    MemberBalance row;
    BalanceCardTexts texts;
  } cases[] = {
      {rowWith(request("r", 5000), payment("u"), now), {"$50", "You owe", "No due date set.", CardTone::normal, true}},
      {rowWith(request("r", 5000, day(3, 9)), payment("u"), now),
       {"$50", "You owe", "$50 is overdue.", CardTone::overdue, true}},
      {rowWith(request("r", 4000, {}, {step(2000, day(3, 14)), step(2000, day(4, 14))}), payment("u", 500), now),
       {"$35", "You owe", "Next: $15 due Sat, Mar 14.", CardTone::normal, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(balanceCardTexts(&c.row), c.texts) << c.texts.message.toStdString();

  PaymentRequest closed = request("r", 5000);
  closed.closedAt = day(3, 1);
  // $30 of $50 was paid before the request closed. The missing $20 is no longer owed, so the card
  // reads "Paid up", while the $30 still counts as paid this season.
  const MemberBalance paidThenClosed = rowWith(closed, payment("u", 3000), now);
  EXPECT_EQ(
      balanceCardTexts(&paidThenClosed),
      (BalanceCardTexts{"Paid up", "Your balance", "You're paid up. $30 paid this season.", CardTone::paidUp, false}));
  EXPECT_EQ(balanceCardTexts(nullptr).message, "Nothing has been asked of you this season.");
}

TEST(BalanceCardTest, IPaidOnlyWhileSomethingIsOwed) {
  const MemberBalance owing = rowWith(request("r", 5000), payment("u"), day(3, 10));
  int paid = 0;
  const BalanceCard card(&owing, [&paid] { ++paid; });
  // The button needs both an amount owed and an action. The two checks after the click take away
  // one of them at a time and expect null.
  ASSERT_NE(card.paidButton(), nullptr);
  platform::testing::click(card.paidButton());
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(BalanceCard(&owing, {}).paidButton(), nullptr) << "no action handed in";
  EXPECT_EQ(BalanceCard(nullptr, [] {}).paidButton(), nullptr) << "nothing owed";
}

}  // namespace
}  // namespace qv::dues
