#pragma once

#include <QString>
#include <map>
#include <optional>

#include "core/records/record.h"
#include "core/time/date_time.h"

namespace qv::schedule {

// Whether a lineup has been shared to the team chat; stored by name.
QV_ENUM(LineupStatus, draft, published);

// .../events/{eventId}/lineups/current: who stands on which slot of the
// team's lineup template. `assignments` maps a slot key (group:unit:slot)
// to the uid placed there. A missing or unknown status reads as draft; an
// assignment that is not text makes the document unreadable.
struct Lineup {
  LineupStatus status = LineupStatus::draft;
  std::map<QString, QString> assignments;
  std::optional<QString> updatedBy;
  std::optional<core::DateTime> updatedAt;

  QV_RECORD(Lineup, QV_F(status).orDefault().whenUnknown(LineupStatus::draft), QV_F(assignments), QV_F(updatedBy),
            QV_F(updatedAt))
};

// Slot keys to a uid to place, or to none to empty the slot.
using LineupPatch = std::map<QString, std::optional<QString>>;

// The first key holding the uid, none when the uid is not placed.
std::optional<QString> slotKeyOfPlayer(const Lineup& lineup, const QString& uid);
// The lineup as it reads once the patch is written.
Lineup applyAssignmentPatch(const Lineup& lineup, const LineupPatch& patch);
// What placing the uid on the key writes: the key, and the key the player
// leaves when it is another one. Whoever held the key is then unplaced.
LineupPatch placementPatch(const Lineup& lineup, const QString& key, const QString& uid);

}  // namespace qv::schedule
