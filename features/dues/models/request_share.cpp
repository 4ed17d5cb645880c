/*
 * Works out what one member owes on one request. The constructor scales the request's plan to the
 * member's due amount and spreads the paid money over it; the overdue and next-installment
 * functions then read those stored installments, while due, paid and owed come straight from the
 * request and payment. Changing a share's request or payment after construction leaves its
 * installments as they were. The last functions turn the payment record into a list of entries and
 * a latest payment date.
 */
#include "features/dues/models/request_share.h"

#include <algorithm>

#include "features/dues/models/cents.h"
#include "features/dues/models/payment_totals.h"

namespace qv::dues {

RequestShare::RequestShare(PaymentRequest request_, Payment payment_, core::DateTime now_)
    : request(std::move(request_)), payment(std::move(payment_)), now(now_) {
  const QList<PaymentInstallment> plan = installmentPlanOf(request);
  std::vector<qint64> amounts;
  amounts.reserve(static_cast<size_t>(plan.size()));
  for (const PaymentInstallment& step : plan) amounts.push_back(step.amountCents);
  // shareDueCents and sharePaidCents are called here while installments is still empty, so they
  // must read nothing but request and payment.
  const std::vector<qint64> scaled = scaleInstallments(amounts, shareDueCents(*this));
  qint64 remaining = sharePaidCents(*this);
  for (size_t i = 0; i < scaled.size(); ++i) {
    // Money fills the steps in order: 2500 paid against 1500, 1500 and 2000 applies 1500, 1000 and
    // 0. The inner max keeps the upper bound at 0 or above, as std::clamp requires, and money
    // beyond the plan is applied to no step.
    const qint64 applied = std::clamp<qint64>(remaining, 0, std::max<qint64>(scaled[i], 0));
    remaining -= applied;
    installments.push_back({.index = static_cast<int>(i),
                            .amountCents = scaled[i],
                            .dueDate = plan[static_cast<qsizetype>(i)].dueDate,
                            .appliedCents = applied});
  }
}

QList<PaymentInstallment> installmentPlanOf(const PaymentRequest& request) {
  if (!request.installments.isEmpty()) return request.installments;
  return {PaymentInstallment{.amountCents = request.amountCents, .dueDate = request.dueDate}};
}

std::vector<qint64> scaleInstallments(const std::vector<qint64>& amounts, qint64 dueCents) {
  if (amounts.empty()) return {};
  qint64 total = 0;
  for (qint64 amount : amounts) total = saturatingAddCents(total, amount);
  // A plan that already adds up to the due amount is kept as it stands, without rounding.
  if (total == dueCents) return amounts;
  std::vector<qint64> scaled(amounts.size(), 0);
  // A plan totalling 0 has no proportions to scale by, so the leading amounts stay 0 and the last
  // takes the whole due amount.
  if (total != 0) {
    for (size_t i = 0; i < amounts.size(); ++i) scaled[i] = scaleCents(amounts[i], dueCents, total);
  }
  qint64 sum = 0;
  for (size_t i = 0; i + 1 < scaled.size(); ++i) sum = saturatingAddCents(sum, scaled[i]);
  // For 3000, 3000, 4000 scaled to 3333, the first two become 999 each and the last 3333 − 1998 =
  // 1335.
  scaled.back() = saturatingAddCents(dueCents, -sum);
  return scaled;
}

qint64 shareDueCents(const RequestShare& share) {
  // A stored due amount of 0 still wins over the request's amount; that is how a share is waived.
  return share.payment.amountDueCents.value_or(share.request.amountCents);
}

qint64 sharePaidCents(const RequestShare& share) {
  // A stored paidCents decides even when it is 0 and the status says paid.
  if (share.payment.paidCents) return *share.payment.paidCents;
  return share.payment.status == PaymentStatus::paid ? shareDueCents(share) : 0;
}

qint64 shareOwedCents(const RequestShare& share) {
  // An overpaid share owes 0, not a negative amount.
  return std::max<qint64>(0, saturatingAddCents(shareDueCents(share), -sharePaidCents(share)));
}

bool isInstallmentOverdue(const InstallmentShare& installment, const core::DateTime& now) {
  // An installment of 0 cents is never overdue, because 0 applied is not below 0.
  return installment.appliedCents < installment.amountCents && installment.dueDate && *installment.dueDate < now;
}

qint64 shareOverdueCents(const RequestShare& share) {
  qint64 overdue = 0;
  for (const InstallmentShare& installment : share.installments) {
    if (isInstallmentOverdue(installment, share.now)) overdue = saturatingAddCents(overdue, installment.unpaidCents());
  }
  return overdue;
}

DuesStatus shareStatus(const RequestShare& share) {
  // Checked before lateness, so a share that owes nothing is paid whatever its dates.
  if (shareOwedCents(share) == 0) return DuesStatus::paid;
  return shareOverdueCents(share) < 1 ? DuesStatus::due : DuesStatus::late;
}

bool isShareWaived(const RequestShare& share) { return shareDueCents(share) == 0; }

bool hasInstallmentPlan(const PaymentRequest& request) { return request.installments.size() > 1; }

std::optional<InstallmentShare> firstOverdueInstallment(const RequestShare& share) {
  for (const InstallmentShare& installment : share.installments) {
    if (isInstallmentOverdue(installment, share.now)) return installment;
  }
  return std::nullopt;
}

std::optional<InstallmentShare> nextUnpaidInstallment(const RequestShare& share) {
  for (const InstallmentShare& installment : share.installments) {
    if (installment.appliedCents < installment.amountCents) return installment;
  }
  return std::nullopt;
}

QList<PaymentEntry> effectiveEntries(const RequestShare& share) {
  const Payment& payment = share.payment;
  if (!payment.entries.isEmpty()) return payment.entries;
  const qint64 due = shareDueCents(share);
  // An implied entry needs a date and an amount, so a waived share or a record without paidAt
  // lists nothing.
  if (payment.status != PaymentStatus::paid || !payment.paidAt || due == 0) return {};
  return {PaymentEntry{.amountCents = due,
                       .paidAt = *payment.paidAt,
                       .markedBy = payment.markedBy.value_or(payment.uid),
                       .method = payment.method}};
}

QList<PaymentEntry> entriesCarryingPaid(const RequestShare& share, core::DateTime undated) {
  const Payment& payment = share.payment;
  const std::optional<qint64> inEntries = entriesTotalCents(payment.entries);
  const qint64 paid = sharePaidCents(share);
  // Nothing is added when the total overflows or the entries already cover the paid amount.
  if (!inEntries || paid <= *inEntries) return payment.entries;
  const core::DateTime paidAt = payment.paidAt              ? *payment.paidAt
                                : payment.entries.isEmpty() ? undated
                                                            : payment.entries.front().paidAt;
  // With entries of 1000 and a paidCents of 2500, the leading entry carries 1500 and the new total
  // is 2500 again.
  QList<PaymentEntry> entries{PaymentEntry{.amountCents = paid - *inEntries,
                                           .paidAt = paidAt,
                                           .markedBy = payment.markedBy.value_or(payment.uid),
                                           .method = payment.method}};
  entries << payment.entries;
  return entries;
}

std::optional<core::DateTime> lastPaidAt(const RequestShare& share) {
  const QList<PaymentEntry> entries = effectiveEntries(share);
  if (entries.isEmpty()) return share.payment.paidAt;
  core::DateTime latest = entries.front().paidAt;
  // Scans the whole list, so the entries need not be in date order.
  for (const PaymentEntry& entry : entries) latest = std::max(latest, entry.paidAt);
  return latest;
}

}  // namespace qv::dues
