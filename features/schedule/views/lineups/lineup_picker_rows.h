#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "features/schedule/models/lineup.h"
#include "features/schedule/models/lineup_template.h"
#include "features/teams/models/roster_entry.h"

namespace qv::schedule {

// A line of the player picker or the roster panel.
struct LineupPickerRow {
  enum class Kind { heading, separator, player };
  Kind kind = Kind::player;
  QString heading;  // the slot label in capitals, for a heading
  const teams::RosterEntry* entry = nullptr;

  bool operator==(const LineupPickerRow&) const = default;
};

// The candidates whose position fits first, under the slot label, then
// "OTHER PLAYERS"; heading and separator only when both parts have someone.
std::vector<LineupPickerRow> buildPickerRows(const std::vector<teams::RosterEntry>& candidates,
                                             const QStringList& fittingPositions, const QString& slotLabel);
// The template's positions for the slot's short label.
QStringList fittingPositionsOf(const LineupTemplate& lineupTemplate, const LineupSlot& slot);
// The unit name of where the player stands, none when unplaced, placed on
// `slotKey` itself, or on a key that no longer resolves.
std::optional<QString> placedOnFor(const LineupTemplate& lineupTemplate, const Lineup& lineup, const QString& uid,
                                   const std::optional<QString>& slotKey);
// "#12 · in this spot", "#12 · Defense", "already on Line 2".
QString playerRowDetails(const teams::RosterEntry& entry, const std::optional<QString>& placedOn, bool inThisSpot);
// The players whose RSVP is going, and the slot's occupant; all of them
// without a going set.
std::vector<teams::RosterEntry> lineupCandidates(const std::vector<teams::RosterEntry>& players,
                                                 const std::optional<QStringList>& goingUids,
                                                 const std::optional<QString>& occupant);

}  // namespace qv::schedule
