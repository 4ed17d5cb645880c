#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/dues/models/dues_status.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/payment_request.h"

namespace qv::dues {

// A member's part of one installment of a request's plan, and the paid money
// applied to it (in plan order).
struct InstallmentShare {
  int index = 0;
  qint64 amountCents = 0;
  std::optional<core::DateTime> dueDate;
  qint64 appliedCents = 0;

  qint64 unpaidCents() const { return appliedCents < amountCents ? amountCents - appliedCents : 0; }
  bool operator==(const InstallmentShare&) const = default;
};

// One member on one request, with the member's installments worked out once
// at construction. `now` is the moment the owning ledger was built.
struct RequestShare {
  RequestShare(PaymentRequest request, Payment payment, core::DateTime now);

  PaymentRequest request;
  Payment payment;
  core::DateTime now;
  std::vector<InstallmentShare> installments;

  bool operator==(const RequestShare&) const = default;
};

// The request's installments, or one of its whole amount on its due date.
QList<PaymentInstallment> installmentPlanOf(const PaymentRequest& request);
// The plan's amounts scaled to a member's due amount, always adding up to it
// (the last amount takes the remainder).
std::vector<qint64> scaleInstallments(const std::vector<qint64>& amounts, qint64 dueCents);

// The payment's amountDueCents, else the request's amountCents.
qint64 shareDueCents(const RequestShare& share);
// paidCents when present; else the due amount when marked paid; else 0.
qint64 sharePaidCents(const RequestShare& share);
qint64 shareOwedCents(const RequestShare& share);
// Not fully paid, dated, and due strictly before `now`.
bool isInstallmentOverdue(const InstallmentShare& installment, const core::DateTime& now);
qint64 shareOverdueCents(const RequestShare& share);
// paid when nothing is owed, due when nothing is overdue, else late.
DuesStatus shareStatus(const RequestShare& share);
bool isShareWaived(const RequestShare& share);
bool hasInstallmentPlan(const PaymentRequest& request);
std::optional<InstallmentShare> firstOverdueInstallment(const RequestShare& share);
std::optional<InstallmentShare> nextUnpaidInstallment(const RequestShare& share);

// How a payment's history is listed: its entries, or for a record marked
// paid without entries one entry made from the record itself.
QList<PaymentEntry> effectiveEntries(const RequestShare& share);
// The entries a write recomputes the record from: the stored entries, led
// by one standing for the paid money the record holds beyond them (its
// paidCents above their total, or a record marked paid without any), so
// that no write lowers what the member has paid. That entry is dated at the
// record's paidAt, else at the first entry's, else at `undated`; it is the
// implied entry of effectiveEntries where the record has one.
QList<PaymentEntry> entriesCarryingPaid(const RequestShare& share, core::DateTime undated);
// The latest paidAt among the effective entries, else the record's paidAt.
std::optional<core::DateTime> lastPaidAt(const RequestShare& share);

}  // namespace qv::dues
