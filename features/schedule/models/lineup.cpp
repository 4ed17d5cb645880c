/*
 * Works out lineup changes in memory, leaving the given lineup untouched: a placement becomes a
 * patch, and a patch applied to a copy gives the next lineup.
 */
#include "features/schedule/models/lineup.h"

namespace qv::schedule {

std::optional<QString> slotKeyOfPlayer(const Lineup& lineup, const QString& uid) {
  for (const auto& [key, placed] : lineup.assignments) {
    if (placed == uid) return key;
  }
  return std::nullopt;
}

Lineup applyAssignmentPatch(const Lineup& lineup, const LineupPatch& patch) {
  Lineup next = lineup;
  for (const auto& [key, uid] : patch) {
    if (uid) {
      next.assignments.insert_or_assign(key, *uid);
    } else {
      next.assignments.erase(key);
    }
  }
  return next;
}

LineupPatch placementPatch(const Lineup& lineup, const QString& key, const QString& uid) {
  LineupPatch patch;
  const std::optional<QString> held = slotKeyOfPlayer(lineup, uid);
  // Moving a player also empties the old slot: with u1 in a, placing u1 in b gives {a: none, b:
  // u1}. Placing them where they already are skips this.
  if (held && *held != key) patch.emplace(*held, std::nullopt);
  patch.insert_or_assign(key, uid);
  return patch;
}

}  // namespace qv::schedule
