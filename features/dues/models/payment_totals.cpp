/*
 * Adds up payment entries with an overflow check, and picks a paid or unpaid status by comparing
 * two amounts.
 */
#include "features/dues/models/payment_totals.h"

#include "features/dues/models/cents.h"

namespace qv::dues {

std::optional<qint64> entriesTotalCents(const QList<PaymentEntry>& entries) {
  qint64 total = 0;
  for (const PaymentEntry& entry : entries) {
    if (entry.amountCents < 0) continue;
    const std::optional<qint64> sum = checkedAddCents(total, entry.amountCents);
    if (!sum) return std::nullopt;
    total = *sum;
  }
  return total;
}

PaymentStatus statusFor(qint64 paidCents, qint64 dueCents) {
  // Paying exactly the due amount counts as paid, as does 0 paid of 0 due.
  return paidCents < dueCents ? PaymentStatus::unpaid : PaymentStatus::paid;
}

}  // namespace qv::dues
