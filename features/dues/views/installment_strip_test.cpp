// How one installment of a member's share looks, by what was applied to it.
#include "features/dues/views/installment_strip.h"

#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"

namespace qv::dues {
namespace {

using CellTone = InstallmentCellLook::Tone;

// Lies between the two due dates used below, so Mar 5 is past and Mar 20 is still to come.
const core::DateTime kStripNow = core::DateTime::local(2026, 3, 10, 12, 0);

InstallmentShare installment(qint64 amount, qint64 applied, std::optional<core::DateTime> due) {
  return {.index = 0, .amountCents = amount, .dueDate = due, .appliedCents = applied};
}

TEST(InstallmentStripTest, CellsFollowWhatWasApplied) {
  const core::DateTime mar5 = core::DateTime::local(2026, 3, 5, 23, 59, 59);
  const core::DateTime mar20 = core::DateTime::local(2026, 3, 20, 23, 59, 59);
  // The second and fifth cases are past their due date and still paid, one in full and one because
  // it asks for 0 cents. The third and fourth show that a part payment changes the texts and the
  // bar but not the overdue tone.
  const struct {
    InstallmentShare share;
    InstallmentCellLook look;
  } cases[] = {
      {installment(3000, 1000, mar20), {CellTone::open, 1.0 / 3, "MAR 20", "$20 left"}},
      {installment(3000, 3000, mar5), {CellTone::paid, 1.0, "MAR 5", "$30"}},
      {installment(3000, 0, mar5), {CellTone::overdue, 0.0, "MAR 5", "$30"}},
      {installment(3000, 1000, mar5), {CellTone::overdue, 1.0 / 3, "MAR 5", "$20 left"}},
      {installment(0, 0, mar5), {CellTone::paid, 1.0, "MAR 5", "$0"}},
      {installment(3000, 0, std::nullopt), {CellTone::open, 0.0, "ANYTIME", "$30"}},
  };
  for (const auto& c : cases) {
    // Compares the fractions exactly. That works for a third because 1000.0 / 3000.0 and 1.0 / 3
    // round to the same double.
    EXPECT_EQ(installmentCellLook(c.share, kStripNow), c.look)
        << c.look.label.toStdString() << " " << c.share.appliedCents;
  }
  // One cent is enough to count as partly paid.
  EXPECT_TRUE(isPartlyPaid(installment(3000, 1, mar5)));
  EXPECT_FALSE(isPartlyPaid(installment(3000, 3000, mar5)));
  EXPECT_FALSE(isPartlyPaid(installment(3000, 0, mar5)));
}

TEST(InstallmentStripTest, OneCellPerInstallmentInPlanOrder) {
  // The helper gives both installments index 0, so the cells can only follow the order of the
  // vector. The second has 2000 - 500 = 1500 cents left.
  const InstallmentStrip strip(
      {installment(2000, 2000, kStripNow.addDays(-7)), installment(2000, 500, kStripNow.addDays(7))}, kStripNow);
  ASSERT_EQ(strip.cells().size(), 2u);
  EXPECT_EQ(strip.cells()[0]->look().tone, CellTone::paid);
  EXPECT_EQ(strip.cells()[1]->look().amount, "$15 left");
  EXPECT_TRUE(InstallmentStrip({}, kStripNow).cells().empty());
}

}  // namespace
}  // namespace qv::dues
