#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/models/dues_enums.h"
#include "features/dues/models/payment_request.h"

namespace qv::dues {

// What the installment sheet answers for one payment of the plan.
struct InstallmentDraft {
  qint64 amountCents = 0;
  core::DateTime dueDate;
  bool operator==(const InstallmentDraft&) const = default;
};

// The installment plan of the new-request form while it is edited: the
// cadence, one due date per payment and, once a payment's amount was
// edited, the custom amounts. The per-player total is the form's and is
// handed in, so custom amounts that no longer add up to it are ignored.
class InstallmentPlanDraft {
 public:
  // Four monthly payments from the end of `today`.
  static InstallmentPlanDraft startingOn(const core::DateTime& today);

  InstallmentCadence cadence() const { return m_cadence; }
  const QList<core::DateTime>& dates() const { return m_dates; }
  int count() const { return static_cast<int>(m_dates.size()); }

  // The custom amounts when they have one entry per date and add up to the
  // total; else the even split of the total.
  std::vector<qint64> amounts(qint64 totalCents) const;
  bool isCustom(qint64 totalCents) const;
  // Each date strictly after the one before it.
  bool datesInOrder() const;
  // The plan as sent: the i-th amount with the i-th date.
  QList<PaymentInstallment> installments(qint64 totalCents) const;

  // The dates follow the new cadence from the first date, same count.
  void chooseCadence(InstallmentCadence cadence);
  // n dates of the cadence from the first date; the even split again.
  void chooseCount(int count);
  void splitEvenlyAgain() { m_custom.reset(); }
  // The sheet's answer for payment `index`: a new first date moves the whole
  // series along the cadence, a later one moves only itself; a new amount
  // rebalances the others, or brings the even split back when it cannot.
  void applyEdit(int index, const InstallmentDraft& draft, qint64 totalCents);

 private:
  InstallmentPlanDraft() = default;

  InstallmentCadence m_cadence = InstallmentCadence::monthly;
  QList<core::DateTime> m_dates;
  std::optional<std::vector<qint64>> m_custom;
};

}  // namespace qv::dues
