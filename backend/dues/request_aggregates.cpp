/*
 * Recounts the team-wide figures of a payment request from its payments and works out which stored
 * fields have to change. aggregatesOf folds the payments into totals; aggregateUpdates compares
 * those with the stored request and returns the differences, leaving the write itself to the
 * caller.
 */
#include "backend/dues/request_aggregates.h"

#include "features/dues/models/cents.h"
#include "features/dues/models/request_share.h"

namespace qv::backend::dues {

namespace {

namespace docdb = platform::docdb;
using namespace qv::dues;

// An unset stored count differs from any number, 0 included, so a request that has never carried
// the field gets it written.
void updateCount(docdb::FieldUpdates& updates, const char* key, const std::optional<qint64>& stored, qint64 value) {
  if (stored != value) updates.emplace_back(QString::fromLatin1(key), value);
}

}  // namespace

RequestAggregates aggregatesOf(const PaymentRequest& request, const std::vector<Payment>& payments) {
  RequestAggregates aggregates;
  for (const Payment& payment : payments) {
    const RequestShare share(request, payment, core::DateTime());
    ++aggregates.totalCount;
    // A payment owing exactly 0 counts as paid, and settled() rests on this count.
    if (shareOwedCents(share) == 0) ++aggregates.paidCount;
    aggregates.collectedCents = saturatingAddCents(aggregates.collectedCents, sharePaidCents(share));
    aggregates.billedCents = saturatingAddCents(aggregates.billedCents, shareDueCents(share));
  }
  return aggregates;
}

docdb::FieldUpdates aggregateUpdates(const PaymentRequest& stored, const RequestAggregates& aggregates,
                                     const docdb::Value& now) {
  docdb::FieldUpdates updates;
  updateCount(updates, "paidCount", stored.paidCount, aggregates.paidCount);
  updateCount(updates, "totalCount", stored.totalCount, aggregates.totalCount);
  updateCount(updates, "collectedCents", stored.collectedCents, aggregates.collectedCents);
  updateCount(updates, "billedCents", stored.billedCents, aggregates.billedCents);
  // settledAt is written at the change of state alone, so a request that stays settled keeps its
  // first time.
  if (aggregates.settled() && !stored.settledAt) updates.emplace_back(QStringLiteral("settledAt"), now);
  if (!aggregates.settled() && stored.settledAt) updates.emplace_back(QStringLiteral("settledAt"), nullptr);
  return updates;
}

}  // namespace qv::backend::dues
