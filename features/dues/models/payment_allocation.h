#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <vector>

#include "features/dues/models/request_share.h"

namespace qv::dues {

// The part of a recorded amount that goes to one request. A plain pair:
// printed "PaymentAllocation(r1, 1500)", hashed over its two fields only.
struct PaymentAllocation {
  QString requestId;
  qint64 amountCents = 0;

  bool operator==(const PaymentAllocation&) const = default;
};
QString printAllocation(const PaymentAllocation& allocation);
std::size_t hashAllocation(const PaymentAllocation& allocation);

// Spreads an amount over the unpaid installments of the shares on open
// requests that still owe: earlier due dates first, undated last, then the
// older request, then the lower installment. One allocation per request that
// receives money, in the order each first does; money beyond what is unpaid
// is not allocated.
std::vector<PaymentAllocation> allocatePayment(const std::vector<RequestShare>& shares, qint64 amountCents);

}  // namespace qv::dues
