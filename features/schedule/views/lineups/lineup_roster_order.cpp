/*
 * Prepares roster data for the lineup views: one function filters and sorts the players who can be
 * placed, the other two build uid-to-name maps for printing and sharing. All return new containers
 * and leave the roster untouched.
 */
#include "features/schedule/views/lineups/lineup_roster_order.h"

#include <algorithm>

namespace qv::schedule {

std::vector<teams::RosterEntry> lineupRosterOrder(const std::vector<teams::RosterEntry>& roster) {
  std::vector<teams::RosterEntry> players;
  for (const teams::RosterEntry& entry : roster) {
    if (entry.active && !entry.managerOnly) players.push_back(entry);
  }
  // The stable sort keeps players whose names differ only in case, or who have none, in roster
  // order.
  std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
    return a.displayName.value_or(QString()).toLower() < b.displayName.value_or(QString()).toLower();
  });
  return players;
}

std::map<QString, QString> lineupPrintNames(const std::vector<teams::RosterEntry>& roster) {
  std::map<QString, QString> names;
  for (const teams::RosterEntry& entry : roster) {
    const QString name = entry.displayName.value_or(QStringLiteral("Unnamed"));
    // emplace keeps the first entry if a uid occurs twice.
    names.emplace(entry.uid, entry.jerseyNumber ? QStringLiteral("#%1 %2").arg(*entry.jerseyNumber).arg(name) : name);
  }
  return names;
}

std::map<QString, QString> lineupShareNames(const std::vector<teams::RosterEntry>& players) {
  std::map<QString, QString> names;
  for (const teams::RosterEntry& entry : players) {
    if (entry.displayName) names.emplace(entry.uid, *entry.displayName);
  }
  return names;
}

}  // namespace qv::schedule
