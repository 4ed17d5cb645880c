// What the payment editors allow and the notes they show.
#include "features/dues/views/editors/payment_editor_rules.h"

#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using Amounts = std::vector<qint64>;

TEST(PaymentEditorRulesTest, InstallmentEditsKeepEveryPaymentAtACent) {
  // Three payments of 3000 make up the 9000 total that the loop passes in, so an untouched plan
  // would already add up.
  const Amounts thirds{3000, 3000, 3000};
  // The rows sit on both sides of the limits. For the first payment, 4000 leaves 2000 for the last
  // while 6000 leaves 0. For the last payment, 8998 leaves 2 cents for the two others, 8999 leaves
  // one cent too few and 9000 leaves nothing.
  const struct {
    int index;
    qint64 entered;
    bool valid;
    const char* note;
  } cases[] = {
      {0, 4000, true, "The last payment becomes $20 so it still adds up to $90."},
      {0, 6000, false, "That leaves nothing for the last payment. Total is $90."},
      {0, 0, false, "That leaves nothing for the last payment. Total is $90."},
      {2, 8999, false, "The other payments need at least a cent each. Keep this under $90."},
      {2, 8998, true, "The other payments adjust evenly so it still adds up to $90."},
      {2, 9000, false, "The other payments need at least a cent each. Keep this under $90."},
  };
  for (const auto& c : cases) {
    // The check result is compared as a whole, so a right verdict with a wrong note fails too. The
    // message counts payments from 1, while the index counts from 0.
    EXPECT_EQ(checkInstallmentEdit(thirds, c.index, c.entered, 9000), (InstallmentEditCheck{c.valid, c.note}))
        << "payment " << c.index + 1 << " at " << c.entered;
  }
  // A single payment equal to the total is valid and has no note, as no other payment changes.
  EXPECT_EQ(checkInstallmentEdit({9000}, 0, 9000, 9000), (InstallmentEditCheck{true, ""})) << "a single payment";
}

TEST(PaymentEditorRulesTest, RecordQuickAmountsLeaveOutWhatRepeats) {
  using Quick = std::vector<QuickAmount>;
  // The next payment equals the overdue amount here, so it gets no pill of its own.
  EXPECT_EQ(recordQuickAmounts(5000, 2000, 2000), (Quick{{"Overdue", 2000}, {"Full balance", 5000}}));
  EXPECT_EQ(recordQuickAmounts(5000, 0, 2000), (Quick{{"Next payment", 2000}, {"Full balance", 5000}}));
  // Overdue and next both equal the balance, which leaves the full balance as the one pill.
  EXPECT_EQ(recordQuickAmounts(5000, 5000, 5000), (Quick{{"Full balance", 5000}})) << "all of it is overdue";
  EXPECT_EQ(recordQuickAmounts(5000, 0, std::nullopt), (Quick{{"Full balance", 5000}}));
  EXPECT_EQ(recordInitialAmount(5000, 2000, 2000), 2000);
  // With nothing overdue the next payment is the opening amount; the case below falls through to
  // the balance.
  EXPECT_EQ(recordInitialAmount(5000, 0, 1500), 1500);
  EXPECT_EQ(recordInitialAmount(5000, 0, std::nullopt), 5000);
}

TEST(PaymentEditorRulesTest, RecordingStaysWithinWhatIsOwed) {
  // 0 and 5001 lie just outside the allowed range, 1 and 5000 on its two ends.
  EXPECT_FALSE(canRecordAmount(0, 5000));
  EXPECT_TRUE(canRecordAmount(1, 5000));
  EXPECT_TRUE(canRecordAmount(5000, 5000));
  EXPECT_FALSE(canRecordAmount(5001, 5000));
  EXPECT_EQ(recordAmountNote(5001, 5000, false), "That is more than the $50 owed.");
  // Spreading does not hide the warning: the test for too much runs first.
  EXPECT_EQ(recordAmountNote(5001, 5000, true), "That is more than the $50 owed.");
  EXPECT_EQ(recordAmountNote(2000, 5000, true), "Goes toward whatever is due first.");
  EXPECT_EQ(recordAmountNote(2000, 5000, false), "");
}

TEST(PaymentEditorRulesTest, AMemberAmountSavesOnlyAChange) {
  EXPECT_FALSE(canSaveMemberAmount(std::nullopt, 4000)) << "no number";
  EXPECT_FALSE(canSaveMemberAmount(4000, 4000)) << "unchanged";
  EXPECT_TRUE(canSaveMemberAmount(0, 4000)) << "a waiver";
  // 0 is a valid amount, but here it changes nothing, so it is refused like the unchanged 4000
  // above.
  EXPECT_FALSE(canSaveMemberAmount(0, 0)) << "already waived";
  EXPECT_FALSE(canSaveMemberAmount(-1, 4000));
}

}  // namespace
}  // namespace qv::dues
