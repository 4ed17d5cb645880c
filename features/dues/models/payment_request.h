#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/dues/models/dues_enums.h"

namespace qv::dues {

// One step of a request's plan, stored as a map inside `installments`.
struct PaymentInstallment {
  qint64 amountCents = 0;
  std::optional<core::DateTime> dueDate;

  QV_RECORD(PaymentInstallment, QV_F(amountCents), QV_F(dueDate))
};

// teams/{teamId}/seasons/{seasonId}/paymentRequests/{requestId}; the id is
// the document id. Only the backend writes a whole request (and keeps the
// aggregates paidCount, totalCount, collectedCents, billedCents and
// settledAt current); the app only closes and cancels. Cancelling sets
// closedAt too.
struct PaymentRequest {
  std::optional<QString> id;
  QString title;
  qint64 amountCents = 0;
  std::optional<core::DateTime> dueDate;
  QString createdBy;
  core::DateTime createdAt;
  PaymentRequestCategory category = PaymentRequestCategory::league;
  std::optional<qint64> paidCount;
  std::optional<qint64> totalCount;
  std::optional<qint64> collectedCents;
  std::optional<qint64> billedCents;
  QList<PaymentInstallment> installments;
  std::optional<core::DateTime> closedAt;
  std::optional<core::DateTime> cancelledAt;
  std::optional<core::DateTime> settledAt;

  bool isCancelled() const { return cancelledAt.has_value(); }
  bool isClosed() const { return closedAt.has_value(); }
  bool isOpen() const { return !closedAt; }

  QV_RECORD(PaymentRequest, QV_KEY(id), QV_F(title), QV_F(amountCents), QV_F(dueDate), QV_F(createdBy), QV_F(createdAt),
            QV_F(category).whenAbsent(PaymentRequestCategory::league), QV_F(paidCount), QV_F(totalCount),
            QV_F(collectedCents), QV_F(billedCents), QV_F(installments), QV_F(closedAt), QV_F(cancelledAt),
            QV_F(settledAt))
};

}  // namespace qv::dues
