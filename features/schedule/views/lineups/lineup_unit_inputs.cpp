/*
 * Answers, from the lineup and names held in the inputs, who stands on a slot and what name to
 * show for them.
 */
#include "features/schedule/views/lineups/lineup_unit_inputs.h"

namespace qv::schedule {

std::optional<QString> LineupUnitInputs::occupantOf(const LineupSlot& slot) const {
  const auto found = lineup.assignments.find(keyOf(slot));
  if (found == lineup.assignments.end()) return std::nullopt;
  return found->second;
}

QString LineupUnitInputs::nameOf(const QString& uid) const {
  const auto found = names.find(uid);
  // Spaces are trimmed only for the test; a usable name is returned as stored.
  return found == names.end() || found->second.trimmed().isEmpty() ? QStringLiteral("Unnamed") : found->second;
}

}  // namespace qv::schedule
