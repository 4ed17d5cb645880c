/*
 * Turns a roster and a lineup into the lines that the player picker and the roster panel show.
 * lineupCandidates narrows the players, fittingPositionsOf and buildPickerRows split them into
 * sections for one slot, and the unit name from placedOnFor feeds the text that playerRowDetails
 * puts under a name. Nothing here keeps state, but the rows from buildPickerRows point into the
 * vector passed in, so that vector must outlive them unchanged.
 */
#include "features/schedule/views/lineups/lineup_picker_rows.h"

namespace qv::schedule {

std::vector<LineupPickerRow> buildPickerRows(const std::vector<teams::RosterEntry>& candidates,
                                             const QStringList& fittingPositions, const QString& slotLabel) {
  std::vector<LineupPickerRow> fitting;
  std::vector<LineupPickerRow> others;
  for (const teams::RosterEntry& entry : candidates) {
    // An entry without a position never fits, and the match is case-sensitive. Both parts keep the
    // candidates' own order.
    const bool fits = entry.position && fittingPositions.contains(*entry.position);
    (fits ? fitting : others).push_back({.entry = &entry});
  }
  std::vector<LineupPickerRow> rows;
  // With an empty fittingPositions everyone lands in others, so the result is one plain list
  // without headings.
  const bool split = !fitting.empty() && !others.empty();
  if (split) rows.push_back({.kind = LineupPickerRow::Kind::heading, .heading = slotLabel.toUpper()});
  rows.insert(rows.end(), fitting.begin(), fitting.end());
  if (split) rows.push_back({.kind = LineupPickerRow::Kind::separator, .heading = QStringLiteral("OTHER PLAYERS")});
  rows.insert(rows.end(), others.begin(), others.end());
  return rows;
}

QStringList fittingPositionsOf(const LineupTemplate& lineupTemplate, const LineupSlot& slot) {
  const auto found = lineupTemplate.fittingPositions.find(slot.shortLabel);
  return found == lineupTemplate.fittingPositions.end() ? QStringList() : found->second;
}

std::optional<QString> placedOnFor(const LineupTemplate& lineupTemplate, const Lineup& lineup, const QString& uid,
                                   const std::optional<QString>& slotKey) {
  const std::optional<QString> key = slotKeyOfPlayer(lineup, uid);
  // Without a slotKey the comparison is false, so a placement on any slot counts.
  if (!key || key == slotKey) return std::nullopt;
  const std::optional<LineupSlotRef> ref = resolveSlotKey(lineupTemplate, *key);
  if (!ref) return std::nullopt;
  return ref->unit->name;
}

QString playerRowDetails(const teams::RosterEntry& entry, const std::optional<QString>& placedOn, bool inThisSpot) {
  QStringList parts;
  if (entry.jerseyNumber) parts << QStringLiteral("#") + QString::number(*entry.jerseyNumber);
  // The order decides what wins: this spot hides the unit name, and either of them hides the
  // position.
  if (inThisSpot) {
    parts << QStringLiteral("in this spot");
  } else if (placedOn) {
    parts << QStringLiteral("already on ") + *placedOn;
  } else if (entry.position && !entry.position->isEmpty()) {
    parts << *entry.position;
  }
  return parts.join(QStringLiteral(" · "));
}

std::vector<teams::RosterEntry> lineupCandidates(const std::vector<teams::RosterEntry>& players,
                                                 const std::optional<QStringList>& goingUids,
                                                 const std::optional<QString>& occupant) {
  if (!goingUids) return players;
  std::vector<teams::RosterEntry> candidates;
  for (const teams::RosterEntry& entry : players) {
    // A missing occupant equals no uid. Keeping the occupant lets a placed player who is not going
    // stay in the list.
    if (goingUids->contains(entry.uid) || entry.uid == occupant) candidates.push_back(entry);
  }
  return candidates;
}

}  // namespace qv::schedule
