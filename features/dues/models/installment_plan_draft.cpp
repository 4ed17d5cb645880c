/*
 * Keeps the due dates and the optional custom amounts of a plan under edit. The number of dates is
 * the number of payments, and the amounts are fitted to it. Custom amounts are checked against the
 * total each time they are asked for, so a changed total hides them without deleting them.
 */
#include "features/dues/models/installment_plan_draft.h"

#include "features/dues/models/cents.h"
#include "features/dues/models/request_form.h"

namespace qv::dues {

namespace {

constexpr int kStartingCount = 4;

}  // namespace

InstallmentPlanDraft InstallmentPlanDraft::startingOn(const core::DateTime& today) {
  InstallmentPlanDraft plan;
  plan.m_dates = installmentDueDates(InstallmentCadence::monthly, endOfDay(today), kStartingCount);
  return plan;
}

std::vector<qint64> InstallmentPlanDraft::amounts(qint64 totalCents) const {
  if (isCustom(totalCents)) return *m_custom;
  return splitEvenly(totalCents, count());
}

bool InstallmentPlanDraft::isCustom(qint64 totalCents) const {
  // installments reads one amount per date by index, so custom amounts of any other length must
  // not be used.
  if (!m_custom || static_cast<int>(m_custom->size()) != count()) return false;
  qint64 sum = 0;
  for (const qint64 amount : *m_custom) {
    const std::optional<qint64> next = checkedAddCents(sum, amount);
    if (!next) return false;
    sum = *next;
  }
  return sum == totalCents;
}

bool InstallmentPlanDraft::datesInOrder() const {
  for (qsizetype i = 1; i < m_dates.size(); ++i) {
    // Two equal dates are out of order as well; a plan with one date or none is in order.
    if (!(m_dates[i - 1] < m_dates[i])) return false;
  }
  return true;
}

QList<PaymentInstallment> InstallmentPlanDraft::installments(qint64 totalCents) const {
  const std::vector<qint64> parts = amounts(totalCents);
  QList<PaymentInstallment> plan;
  for (int i = 0; i < count(); ++i) plan << PaymentInstallment{.amountCents = parts[size_t(i)], .dueDate = m_dates[i]};
  return plan;
}

void InstallmentPlanDraft::chooseCadence(InstallmentCadence cadence) {
  m_cadence = cadence;
  // The whole series is rebuilt, so a later date that was moved on its own is lost.
  if (!m_dates.isEmpty()) m_dates = installmentDueDates(m_cadence, m_dates.front(), count());
}

void InstallmentPlanDraft::chooseCount(int count) {
  // Returning before the reset leaves the custom amounts in place when the count is refused.
  if (count < 1) return;
  m_custom.reset();
  if (!m_dates.isEmpty()) m_dates = installmentDueDates(m_cadence, m_dates.front(), count);
}

void InstallmentPlanDraft::applyEdit(int index, const InstallmentDraft& draft, qint64 totalCents) {
  if (index < 0 || index >= count()) return;
  // An unchanged date must not reach the rebuild below: editing only the first amount would
  // otherwise undo later dates that were moved on their own.
  if (draft.dueDate != m_dates[index]) {
    if (index == 0) {
      m_dates = installmentDueDates(m_cadence, draft.dueDate, count());
    } else {
      m_dates[index] = draft.dueDate;
    }
  }
  // Starts from the amounts in force, custom or even. For 10000 over four payments, setting index
  // 2 to 4000 turns 2500 each into 2500, 2500, 4000 and 1000.
  const std::vector<qint64> current = amounts(totalCents);
  if (draft.amountCents != current[size_t(index)]) {
    m_custom = rebalanceInstallments(current, index, draft.amountCents, totalCents);
  }
}

}  // namespace qv::dues
