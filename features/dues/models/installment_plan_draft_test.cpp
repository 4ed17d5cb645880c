// The new-request form's installment plan while it is edited.
#include "features/dues/models/installment_plan_draft.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace qv::dues {
namespace {

using Amounts = std::vector<qint64>;

// Shows local time down to the second, so the end of the day is checked along with the date.
QStringList days(const QList<core::DateTime>& dates) {
  QStringList shown;
  for (const core::DateTime& date : dates) shown << date.toLocal().toString("MM-dd HH:mm:ss");
  return shown;
}

core::DateTime on(int month, int day) { return core::DateTime::local(2026, month, day, 23, 59, 59); }

TEST(InstallmentPlanDraftTest, StartsWithFourMonthlyPaymentsFromTheEndOfToday) {
  const InstallmentPlanDraft plan = InstallmentPlanDraft::startingOn(core::DateTime::local(2026, 1, 31, 9, 30));
  EXPECT_EQ(plan.cadence(), InstallmentCadence::monthly);
  // The start at 9:30 moves to the end of that day. February is cut to the 28th, yet March is back
  // on the 31st, so each date is counted from the first one and not from the one before it.
  EXPECT_EQ(days(plan.dates()), (QStringList{"01-31 23:59:59", "02-28 23:59:59", "03-31 23:59:59", "04-30 23:59:59"}));
  EXPECT_EQ(plan.amounts(10000), (Amounts{2500, 2500, 2500, 2500}));
  EXPECT_FALSE(plan.isCustom(10000));
  EXPECT_TRUE(plan.datesInOrder());
}

TEST(InstallmentPlanDraftTest, CadenceAndCountRebuildTheDatesFromTheFirst) {
  InstallmentPlanDraft plan = InstallmentPlanDraft::startingOn(on(3, 1));
  plan.chooseCadence(InstallmentCadence::weekly);
  EXPECT_EQ(days(plan.dates()), (QStringList{"03-01 23:59:59", "03-08 23:59:59", "03-15 23:59:59", "03-22 23:59:59"}));
  // The date passed is the one the plan already has, so this edit changes only the amount.
  plan.applyEdit(1, {.amountCents = 4000, .dueDate = plan.dates()[1]}, 10000);
  // Stops the test here if no custom amounts are in force, since the even split expected after
  // chooseCount would then prove nothing.
  ASSERT_TRUE(plan.isCustom(10000));
  plan.chooseCount(2);
  EXPECT_EQ(days(plan.dates()), (QStringList{"03-01 23:59:59", "03-08 23:59:59"}));
  EXPECT_EQ(plan.amounts(10000), (Amounts{5000, 5000})) << "a new count splits evenly again";
  // Zero is ignored and not raised to one, so the plan keeps its two payments.
  plan.chooseCount(0);
  EXPECT_EQ(plan.count(), 2) << "a plan keeps at least one payment";
}

TEST(InstallmentPlanDraftTest, MovingTheFirstDateMovesTheSeriesAndALaterOneOnlyItself) {
  InstallmentPlanDraft plan = InstallmentPlanDraft::startingOn(on(3, 1));
  plan.chooseCadence(InstallmentCadence::weekly);
  // 2500 is already the even share of 10000 over four, so only the date changes. The last date
  // stays on 03-22 and does not follow.
  plan.applyEdit(2, {.amountCents = 2500, .dueDate = on(3, 20)}, 10000);
  EXPECT_EQ(days(plan.dates()), (QStringList{"03-01 23:59:59", "03-08 23:59:59", "03-20 23:59:59", "03-22 23:59:59"}));
  EXPECT_FALSE(plan.isCustom(10000)) << "an unchanged amount keeps the even split";
  // The date moved by hand to 03-20 is replaced by 04-15, two weeks after the new first date.
  plan.applyEdit(0, {.amountCents = 2500, .dueDate = on(4, 1)}, 10000);
  EXPECT_EQ(days(plan.dates()), (QStringList{"04-01 23:59:59", "04-08 23:59:59", "04-15 23:59:59", "04-22 23:59:59"}));

  // 04-10 falls before the third date, 04-15. The plan accepts the edit, and only datesInOrder
  // reports it.
  plan.applyEdit(3, {.amountCents = 2500, .dueDate = on(4, 10)}, 10000);
  EXPECT_FALSE(plan.datesInOrder()) << "a date on or before the one before it";
}

TEST(InstallmentPlanDraftTest, AnEditedAmountRebalancesOrFallsBackToTheEvenSplit) {
  InstallmentPlanDraft plan = InstallmentPlanDraft::startingOn(on(3, 1));
  // The payments before the edited one keep their 2500 each. With the 4000 that makes 9000, so the
  // last one takes the remaining 1000.
  plan.applyEdit(2, {.amountCents = 4000, .dueDate = plan.dates()[2]}, 10000);
  EXPECT_EQ(plan.amounts(10000), (Amounts{2500, 2500, 4000, 1000}));
  EXPECT_TRUE(plan.isCustom(10000));
  EXPECT_EQ(plan.installments(10000)[2], (PaymentInstallment{.amountCents = 4000, .dueDate = plan.dates()[2]}));

  EXPECT_EQ(plan.amounts(12000), (Amounts{3000, 3000, 3000, 3000})) << "custom amounts of another total are ignored";
  EXPECT_FALSE(plan.isCustom(12000));

  // The first payment's 2500 and this 9000 already make 11500, more than the total, so the edit
  // ends in the even split.
  plan.applyEdit(1, {.amountCents = 9000, .dueDate = plan.dates()[1]}, 10000);
  EXPECT_EQ(plan.amounts(10000), (Amounts{2500, 2500, 2500, 2500})) << "nothing would be left for the last";
  // No payment follows the last one, so the 6000 left over is shared by the three before it, 2000
  // each.
  plan.applyEdit(3, {.amountCents = 4000, .dueDate = plan.dates()[3]}, 10000);
  EXPECT_EQ(plan.amounts(10000), (Amounts{2000, 2000, 2000, 4000}));
  plan.splitEvenlyAgain();
  EXPECT_FALSE(plan.isCustom(10000));
}

}  // namespace
}  // namespace qv::dues
