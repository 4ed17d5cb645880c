#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/time/date_time.h"
#include "features/dues/models/dues_enums.h"
#include "features/dues/models/payment_request.h"
#include "platform/async/task.h"

namespace qv::platform::functions {
class Functions;
}

namespace qv::dues {

// What the new-request form sends.
struct NewPaymentRequest {
  qint64 amountCents = 0;
  PaymentRequestCategory category = PaymentRequestCategory::league;
  std::optional<core::DateTime> dueDate;
  QList<PaymentInstallment> installments;  // sent only with 2 or more
  bool remindBeforeDue = false;
  QString seasonId;
  QString teamId;
  QString title;
};

// The request map of createPaymentRequest: times as whole milliseconds since
// the epoch (rounded down), remindBeforeDue always present.
QVariantMap createPaymentRequestData(const NewPaymentRequest& request);

// The dues callables. A response without its key of the right type fails
// with FunctionsException "internal".
class PaymentFunctionsRepository {
 public:
  explicit PaymentFunctionsRepository(platform::functions::Functions& functions) : m_functions(&functions) {}

  // The new request's id.
  platform::async::Task<QString> createPaymentRequest(NewPaymentRequest request) const;
  // How many members were reminded.
  platform::async::Task<int> sendPaymentReminder(QString requestId, QString seasonId, QString teamId) const;
  platform::async::Task<int> sendBalanceReminders(QString seasonId, QString teamId, std::optional<QString> uid) const;

  bool operator==(const PaymentFunctionsRepository&) const = default;

 private:
  platform::functions::Functions* m_functions;
};

}  // namespace qv::dues
