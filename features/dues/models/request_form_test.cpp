// The new-request form's splits, due-date series and rebalancing.
#include "features/dues/models/request_form.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace qv::dues {
namespace {

using Amounts = std::vector<qint64>;

// Formats in local time down to the second, so one comparison checks both the calendar day and the
// 23:59:59 ending.
QStringList daysWithYear(const QList<core::DateTime>& dates) {
  QStringList shown;
  for (const core::DateTime& date : dates) shown << date.toLocal().toString("yyyy-MM-dd HH:mm:ss");
  return shown;
}

TEST(RequestFormTest, SplitEvenly) {
  EXPECT_EQ(splitEvenly(10000, 3), (Amounts{3333, 3333, 3334}));
  // 5 ÷ 4 truncates to 1, and the last part takes the 2 cents left after three ones.
  EXPECT_EQ(splitEvenly(5, 4), (Amounts{1, 1, 1, 2}));
  EXPECT_TRUE(splitEvenly(7, 0).empty());
}

TEST(RequestFormTest, DueDateSeries) {
  // Starting at 9:00 shows that the time of day is dropped. 2028 is a leap year, so February gives
  // the 29th, and March goes back to the 31st.
  const core::DateTime jan31 = core::DateTime::local(2028, 1, 31, 9);
  EXPECT_EQ(daysWithYear(installmentDueDates(InstallmentCadence::monthly, jan31, 4)),
            (QStringList{"2028-01-31 23:59:59", "2028-02-29 23:59:59", "2028-03-31 23:59:59", "2028-04-30 23:59:59"}));
  // In a common year the same start is cut to February 28.
  EXPECT_EQ(daysWithYear(installmentDueDates(InstallmentCadence::monthly, core::DateTime::local(2027, 1, 31), 2)),
            (QStringList{"2027-01-31 23:59:59", "2027-02-28 23:59:59"}));
  // Seven-day steps carry over the year end.
  EXPECT_EQ(daysWithYear(installmentDueDates(InstallmentCadence::weekly, core::DateTime::local(2026, 12, 29), 3)),
            (QStringList{"2026-12-29 23:59:59", "2027-01-05 23:59:59", "2027-01-12 23:59:59"}));
  EXPECT_EQ(daysWithYear(installmentDueDates(InstallmentCadence::biweekly, core::DateTime::local(2026, 3, 1), 2)),
            (QStringList{"2026-03-01 23:59:59", "2026-03-15 23:59:59"}));
  EXPECT_EQ(endOfDay(jan31).microsecond(), 0);
}

TEST(RequestFormTest, Rebalance) {
  const Amounts even{2500, 2500, 2500, 2500};
  EXPECT_EQ(rebalanceInstallments(even, 2, 4000, 10000), (Amounts{2500, 2500, 4000, 1000}));
  // 2500 + 2500 + 5000 already uses up 10000, leaving nothing for the last payment.
  EXPECT_EQ(rebalanceInstallments(even, 2, 5000, 10000), std::nullopt);
  // Editing the last payment splits the other 6000 evenly over the first three.
  EXPECT_EQ(rebalanceInstallments(even, 3, 4000, 10000), (Amounts{2000, 2000, 2000, 4000}));
  EXPECT_EQ(rebalanceInstallments(even, 3, 9997, 10000), (Amounts{1, 1, 1, 9997}));
  EXPECT_EQ(rebalanceInstallments(even, 3, 9998, 10000), std::nullopt);
  // A lone payment can only be the whole total.
  EXPECT_EQ(rebalanceInstallments({10000}, 0, 9000, 10000), std::nullopt);
  EXPECT_EQ(rebalanceInstallments({10000}, 0, 10000, 10000), (Amounts{10000}));
  // Index 4 is one past the end of four payments.
  EXPECT_EQ(rebalanceInstallments(even, 4, 100, 10000), std::nullopt);
  EXPECT_EQ(rebalanceInstallments(even, 0, 0, 10000), std::nullopt);
}

}  // namespace
}  // namespace qv::dues
