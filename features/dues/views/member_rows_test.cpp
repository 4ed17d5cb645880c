// The balances' member rows, the not-on-request and coming-up rows, and the
// list of who did not pay.
#include "features/dues/views/member_rows.h"

#include <gtest/gtest.h>

#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "features/dues/models/dues_test_values.h"
#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using namespace testing;

// One fixed day for the shares and coming-up dues here, so the results do not depend on the clock.
const core::DateTime kRowsNow = day(3, 10);

// Makes a member with a single share of a 4500 request. Braced initialisers run in order, so uid
// is copied before the record is moved into the share; moving .uid below .shares would not be
// possible without reading a moved-from record.
MemberBalance memberWith(const QString& name, Payment record, bool former = false) {
  return MemberBalance{.uid = record.uid,
                       .name = name,
                       .shares = {RequestShare(request("r", 4500), std::move(record), kRowsNow)},
                       .isFormer = former};
}

TEST(MemberRowsTest, AmountIsWhatIsOwedElseWhatWasPaid) {
  const MemberBalanceRow former(memberWith(kFormerPlayerName, payment("x", 4500), true), {});
  EXPECT_EQ(former.name(), "Former player (left)");
  EXPECT_EQ(former.amount(), "$45");
  EXPECT_EQ(former.caption(), "PAID");
  // 4500 less 4499 leaves one cent, the smallest amount that switches the row from PAID to OWES.
  const MemberBalanceRow cent(memberWith("Ann", payment("a", 4499)), {});
  EXPECT_EQ(cent.amount(), "$0.01");
  EXPECT_EQ(cent.caption(), "OWES");
  EXPECT_EQ(duesStatusIcon(DuesStatus::notSent), "radio_button_unchecked");
}

TEST(MemberRowsTest, ComingUpCountsPlayers) {
  EXPECT_EQ(comingUpLine({.date = kRowsNow, .amountCents = 2000, .playerCount = 1}), "$20 from 1 player");
  EXPECT_EQ(comingUpLine({.date = kRowsNow, .amountCents = 4000, .playerCount = 2}), "$40 from 2 players");
}

TEST(MemberRowsTest, UnpaidListTakesNoRoomEmptyAndCountsRaisedAmounts) {
  const UnpaidList empty({}, {});
  EXPECT_EQ(empty.lineCount(), 0);
  EXPECT_EQ(empty.maximumHeight(), 0);

  // The third cause of a wrong sum would be the request's amount: 4500 less 1000 is $35, whereas
  // the raised 6000 gives the expected $50.
  const MemberBalance raised = memberWith("Ann", payment("a", 1000, 6000));
  EXPECT_EQ(unpaidLabel(raised.shares.front()), "$50 UNPAID") << "the raised amount, not the request's";
  const auto rules = [](const QWidget& list) {
    int count = 0;
    // PavHairline has no meta-object of its own: findChild would match any widget.
    for (const QWidget* child : list.findChildren<QWidget*>())
      count += dynamic_cast<const core::ui::PavHairline*>(child) ? 1 : 0;
    return count;
  };
  const UnpaidList one({{raised.shares.front(), raised}}, {});
  EXPECT_EQ(one.lineCount(), 1);
  EXPECT_EQ(rules(one), 0) << "no rule under a single line";
  // The same pair twice is enough, as the list does not merge duplicates.
  const UnpaidList two({{raised.shares.front(), raised}, {raised.shares.front(), raised}}, {});
  EXPECT_EQ(rules(two), 1) << "a rule between lines only";
}

TEST(MemberRowsTest, AddIsDimmedWithoutAnAction) {
  // The temporary row lives until the end of the full expression, so the button it owns is still
  // there when hasAction() is called.
  EXPECT_FALSE(NotOnRequestRow(request("r", 4000), {}).addButton()->hasAction());
  EXPECT_TRUE(NotOnRequestRow(request("r", 4000), [] {}).addButton()->hasAction());
}

}  // namespace
}  // namespace qv::dues
