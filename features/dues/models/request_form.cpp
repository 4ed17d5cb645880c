/*
 * Works out installment amounts in whole cents and due dates on local calendar days. The functions
 * keep no state: a date series asks for each date separately, and rebalancing falls back on the
 * even split when the last amount is the edited one.
 */
#include "features/dues/models/request_form.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "features/dues/models/cents.h"

namespace qv::dues {

std::vector<qint64> splitEvenly(qint64 totalCents, int count) {
  if (count < 1) return {};
  const qint64 part = totalCents / count;
  std::vector<qint64> parts(static_cast<size_t>(count), part);
  // The last part absorbs the rounding: 10000 over 3 gives 3333 twice, then 10000 − 6666 = 3334.
  parts.back() = totalCents - part * (count - 1);
  return parts;
}

core::DateTime endOfDay(const core::DateTime& time) {
  const QDateTime local(time.localDate(), QTime(23, 59, 59));
  return core::DateTime::fromQDateTime(local);
}

core::DateTime installmentDueDate(InstallmentCadence cadence, const core::DateTime& first, int k) {
  const QDate start = first.localDate();
  QDate day;
  switch (cadence) {
    case InstallmentCadence::weekly: day = start.addDays(7LL * k); break;
    case InstallmentCadence::biweekly: day = start.addDays(14LL * k); break;
    // Months count from the first date, not the previous one, so a series from January 31 returns
    // to the 31st in March.
    case InstallmentCadence::monthly: {
      // QDate::addMonths clamps to the month's last day.
      day = start.addMonths(k);
      break;
    }
  }
  // Only the date of this noon value survives, since endOfDay sets its own time.
  return endOfDay(core::DateTime::fromQDateTime(QDateTime(day, QTime(12, 0))));
}

QList<core::DateTime> installmentDueDates(InstallmentCadence cadence, const core::DateTime& first, int count) {
  QList<core::DateTime> dates;
  for (int k = 0; k < count; ++k) dates << installmentDueDate(cadence, first, k);
  return dates;
}

std::optional<std::vector<qint64>> rebalanceInstallments(const std::vector<qint64>& amounts, int index,
                                                         qint64 newAmountCents, qint64 totalCents) {
  const int n = static_cast<int>(amounts.size());
  if (index < 0 || index >= n || newAmountCents <= 0 || totalCents <= 0) return std::nullopt;
  if (n == 1) {
    if (newAmountCents != totalCents) return std::nullopt;
    return std::vector<qint64>{totalCents};
  }
  if (index < n - 1) {
    std::vector<qint64> result = amounts;
    result[static_cast<size_t>(index)] = newAmountCents;
    qint64 leading = 0;
    for (int i = 0; i < n - 1; ++i) {
      const std::optional<qint64> sum = checkedAddCents(leading, result[static_cast<size_t>(i)]);
      if (!sum) return std::nullopt;
      leading = *sum;
    }
    // The last amount pays for the edit: 2500, 2500 and 4000 of 10000 leave it 1000.
    const qint64 rest = totalCents - leading;
    if (rest <= 0) return std::nullopt;
    result.back() = rest;
    return result;
  }
  // Each earlier payment needs a cent: with four payments of 10000, a last one of 9997 leaves 3
  // and passes, 9998 leaves 2 and fails.
  if (totalCents - newAmountCents < n - 1) return std::nullopt;
  std::vector<qint64> result = splitEvenly(totalCents - newAmountCents, n - 1);
  result.push_back(newAmountCents);
  return result;
}

}  // namespace qv::dues
