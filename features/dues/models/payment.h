#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/dues/models/dues_enums.h"
#include "platform/docdb/value.h"

namespace qv::dues {

// One recorded payment, inside a Payment's `entries`, oldest first. Two
// entries are the same entry only when all four fields are equal.
struct PaymentEntry {
  qint64 amountCents = 0;
  core::DateTime paidAt;
  QString markedBy;
  std::optional<PaymentMethod> method;

  QV_RECORD(PaymentEntry, QV_F(amountCents), QV_F(paidAt), QV_F(markedBy), QV_F(method))
};

// teams/{teamId}/seasons/{seasonId}/paymentRequests/{requestId}/payments/{uid}:
// one member on one request. Unlike the other records it keeps its key in
// the data: `uid` is always written, and read from the data, or from the
// document id when the data has none (see paymentFromData).
struct Payment {
  QString uid;
  PaymentStatus status = PaymentStatus::unpaid;
  std::optional<core::DateTime> paidAt;
  std::optional<QString> markedBy;
  std::optional<PaymentMethod> method;
  std::optional<qint64> amountDueCents;
  std::optional<qint64> paidCents;
  QList<PaymentEntry> entries;
  // When the backend last reminded the member of this request (the
  // reminder callables write it; no client does).
  std::optional<core::DateTime> remindedAt;

  QV_RECORD(Payment, QV_F(uid), QV_F(status), QV_F(paidAt), QV_F(markedBy), QV_F(method), QV_F(amountDueCents),
            QV_F(paidCents), QV_F(entries), QV_F(remindedAt))
};

// The stored payment; a document whose data has no uid takes the document id.
Payment paymentFromData(const platform::docdb::Map& data, const QString& documentId);

}  // namespace qv::dues
