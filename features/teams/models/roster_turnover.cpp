/*
 * Compares two seasons by uid, not by name, so a renamed player still counts as returning.
 * rosterNamesByUid prepares each side, and computeRosterTurnover splits the two maps into three
 * sorted lists.
 */
#include "features/teams/models/roster_turnover.h"

#include <algorithm>

namespace qv::teams {

namespace {

// Names that differ only in case keep the order they were added in.
void sortByLowerCase(QStringList& names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
}

}  // namespace

UidMap<QString> rosterNamesByUid(const std::vector<RosterEntry>& entries) {
  UidMap<QString> names;
  for (const RosterEntry& entry : entries) {
    // If a uid occurs twice, the later entry's name wins.
    names.insertOrAssign(entry.uid, entry.displayName.value_or(QStringLiteral("A player")));
  }
  return names;
}

RosterTurnover computeRosterTurnover(const UidMap<QString>& newer, const UidMap<QString>& older) {
  RosterTurnover turnover;
  // With newer {u1: Ann, u2: Bo} and older {u2: Bob, u3: Cy}, Ann is new, Bo returns under the
  // newer name, and Cy did not return.
  for (const auto& [uid, name] : newer) (older.contains(uid) ? turnover.returning : turnover.newThisSeason) << name;
  for (const auto& [uid, name] : older) {
    if (!newer.contains(uid)) turnover.didNotReturn << name;
  }
  sortByLowerCase(turnover.newThisSeason);
  sortByLowerCase(turnover.didNotReturn);
  sortByLowerCase(turnover.returning);
  return turnover;
}

}  // namespace qv::teams
