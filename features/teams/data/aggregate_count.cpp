/*
 * Reads one number from an aggregate result, falling back to 0 at each step that finds nothing
 * usable.
 */
#include "features/teams/data/aggregate_count.h"

namespace qv::teams {

int aggregateCount(const std::vector<platform::docdb::PipelineResult>& rows, const QString& alias) {
  if (rows.empty()) return 0;
  const auto found = rows.front().data.find(alias);
  if (found == rows.front().data.end()) return 0;
  const platform::docdb::Value& count = found->second;
  if (count.type() == platform::docdb::ValueType::Integer) return static_cast<int>(count.toInteger());
  // The cast drops the fraction, so 2.9 gives 2.
  if (count.type() == platform::docdb::ValueType::Double) return static_cast<int>(count.toDouble());
  return 0;
}

}  // namespace qv::teams
