/*
 * Compares timestamps in a written document with the time of the write itself, either within a
 * tolerance or exactly. The overload taking a map only finds the field and checks its type, then
 * leaves the arithmetic to the one taking microseconds.
 */
#include "backend/core/request_time.h"

#include "platform/docdb/rules.h"

namespace qv::backend {

bool isNearRequestTime(const platform::docdb::Map* data, const QString& key,
                       const platform::docdb::AccessRequest& request) {
  if (!data) return false;
  const auto found = data->find(key);
  if (found == data->end() || found->second.type() != platform::docdb::ValueType::Timestamp) return false;
  return isNearRequestTime(found->second.toTimestamp().toMicroseconds(), request);
}

bool isNearRequestTime(qint64 micros, const platform::docdb::AccessRequest& request) {
  const qint64 skew = std::chrono::duration_cast<std::chrono::microseconds>(kClientClockSkew).count();
  const qint64 apart = micros - request.time.toMicroseconds();
  // Both ends count as near: with five minutes, 300,000,000 microseconds early or late passes and
  // one more does not.
  return apart >= -skew && apart <= skew;
}

bool isRequestTime(const platform::docdb::Map* data, const QString& key,
                   const platform::docdb::AccessRequest& request) {
  if (!data) return false;
  const auto found = data->find(key);
  // The type is tested before the value is read as a timestamp, so the order of these conditions
  // matters.
  return found != data->end() && found->second.type() == platform::docdb::ValueType::Timestamp &&
         found->second.toTimestamp() == request.time;
}

}  // namespace qv::backend
