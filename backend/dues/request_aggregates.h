#pragma once

#include <QtGlobal>
#include <vector>

#include "features/dues/models/payment.h"
#include "features/dues/models/payment_request.h"
#include "platform/docdb/write_op.h"

namespace qv::backend::dues {

// The team-wide figures a request carries, so a player sees the team's
// collection without reading anyone else's payment.
struct RequestAggregates {
  qint64 paidCount = 0;   // payments owing nothing
  qint64 totalCount = 0;  // payments on the request
  qint64 collectedCents = 0;
  qint64 billedCents = 0;

  bool settled() const { return totalCount > 0 && paidCount == totalCount; }
  bool operator==(const RequestAggregates&) const = default;
};

RequestAggregates aggregatesOf(const qv::dues::PaymentRequest& request, const std::vector<qv::dues::Payment>& payments);

// The fields of the request document that differ from the aggregates:
// settledAt set to `now` when the request became settled, cleared when it
// no longer is. Empty when the document is current.
platform::docdb::FieldUpdates aggregateUpdates(const qv::dues::PaymentRequest& stored,
                                               const RequestAggregates& aggregates, const platform::docdb::Value& now);

}  // namespace qv::backend::dues
