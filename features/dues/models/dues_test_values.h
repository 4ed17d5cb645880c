/*
 * Builders that give the dues tests whole records from a few arguments. Dates are fixed in 2026
 * and in local time, so results do not follow the current date. The installments made by step go
 * into request, and payment makes one member's record to go with it.
 */
#pragma once

// Requests and payments built in a line, for the dues tests.

#include <QString>
#include <optional>

#include "core/time/date_time.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/payment_request.h"

namespace qv::dues::testing {

inline core::DateTime day(int month, int dayOfMonth, int hour = 12) {
  return core::DateTime::local(2026, month, dayOfMonth, hour);
}

// The title is the id in upper case, so "new" shows as "NEW" in expected lists. createdMonth sets
// the creation time to noon on the first of that month, which lets a test make one request older
// than another.
inline PaymentRequest request(const QString& id, qint64 amountCents, std::optional<core::DateTime> dueDate = {},
                              QList<PaymentInstallment> installments = {}, int createdMonth = 1) {
  return PaymentRequest{.id = id,
                        .title = id.toUpper(),
                        .amountCents = amountCents,
                        .dueDate = dueDate,
                        .createdBy = "boss",
                        .createdAt = day(createdMonth, 1),
                        .installments = std::move(installments)};
}

inline PaymentInstallment step(qint64 amountCents, std::optional<core::DateTime> dueDate = {}) {
  return PaymentInstallment{.amountCents = amountCents, .dueDate = dueDate};
}

// paidCents defaults to a stored 0; pass nullopt for a record that has no paid sum at all.
inline Payment payment(const QString& uid, std::optional<qint64> paidCents = 0,
                       std::optional<qint64> amountDueCents = {}, PaymentStatus status = PaymentStatus::unpaid) {
  return Payment{.uid = uid, .status = status, .amountDueCents = amountDueCents, .paidCents = paidCents};
}

}  // namespace qv::dues::testing
