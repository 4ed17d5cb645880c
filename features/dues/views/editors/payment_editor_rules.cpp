/*
 * Decides which amounts the dues editors accept and which notes and quick amounts they offer. The
 * functions are free of widgets and state: a sheet passes in the cents it has read and shows what
 * comes back. Installment edits rest on rebalanceInstallments, whose empty result means the plan
 * cannot work; the rest is plain comparison of entered, overdue, next and owed cents.
 */
#include "features/dues/views/editors/payment_editor_rules.h"

#include "core/formatting/money_format.h"
#include "features/dues/models/request_form.h"

namespace qv::dues {

using core::formatCents;

bool canSaveMemberAmount(std::optional<qint64> enteredCents, qint64 currentCents) {
  // The presence test must come first, since the later tests read the optional's value.
  return enteredCents && *enteredCents >= 0 && *enteredCents != currentCents;
}

InstallmentEditCheck checkInstallmentEdit(const std::vector<qint64>& amounts, int index, qint64 enteredCents,
                                          qint64 totalCents) {
  const int count = static_cast<int>(amounts.size());
  const bool last = index == count - 1;
  const QString total = formatCents(totalCents);
  const std::optional<std::vector<qint64>> plan = rebalanceInstallments(amounts, index, enteredCents, totalCents);
  if (!plan) {
    // Example: in a $90 plan of three payments, a last payment of $89.99 leaves one cent for two
    // others, so there is no plan.
    if (last)
      return {false, QStringLiteral("The other payments need at least a cent each. Keep this under %1.").arg(total)};
    return {false, QStringLiteral("That leaves nothing for the last payment. Total is %1.").arg(total)};
  }
  // Tested before the last-payment case, because a single payment is also the last one and has no
  // others to adjust.
  if (count == 1) return {true, {}};
  if (last) return {true, QStringLiteral("The other payments adjust evenly so it still adds up to %1.").arg(total)};
  // Example: 3000, 3000, 3000 with the first set to 4000 leaves 9000 - 4000 - 3000 = 2000 for the
  // last.
  return {
      true,
      QStringLiteral("The last payment becomes %1 so it still adds up to %2.").arg(formatCents(plan->back()), total)};
}

std::vector<QuickAmount> recordQuickAmounts(qint64 owedCents, qint64 overdueCents, std::optional<qint64> nextCents) {
  std::vector<QuickAmount> amounts;
  if (overdueCents > 0 && overdueCents < owedCents) amounts.push_back({QStringLiteral("Overdue"), overdueCents});
  // With 2000 overdue and 2000 next, the second pill would repeat the first, so it is dropped.
  if (nextCents && *nextCents < owedCents && *nextCents != overdueCents)
    amounts.push_back({QStringLiteral("Next payment"), *nextCents});
  amounts.push_back({QStringLiteral("Full balance"), owedCents});
  return amounts;
}

qint64 recordInitialAmount(qint64 owedCents, qint64 overdueCents, std::optional<qint64> nextCents) {
  if (overdueCents >= 1) return overdueCents;
  return nextCents.value_or(owedCents);
}

bool canRecordAmount(qint64 enteredCents, qint64 owedCents) { return enteredCents >= 1 && enteredCents <= owedCents; }

QString recordAmountNote(qint64 enteredCents, qint64 owedCents, bool spread) {
  // Tested before spread, so an amount that is too high gets the warning in both modes.
  if (enteredCents > owedCents) return QStringLiteral("That is more than the %1 owed.").arg(formatCents(owedCents));
  if (spread) return QStringLiteral("Goes toward whatever is due first.");
  return {};
}

}  // namespace qv::dues
