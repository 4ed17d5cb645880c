#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "features/schedule/models/lineup.h"
#include "features/schedule/models/lineup_template.h"

namespace qv::schedule {

// What the diagram and the list of one unit show. The views keep no state:
// without `onTapSlot` they are read-only.
struct LineupUnitInputs {
  const LineupGroup* group = nullptr;
  const LineupUnit* unit = nullptr;
  Lineup lineup;
  std::map<QString, QString> names;      // uid to display name; "Unnamed" without one
  std::map<QString, QString> positions;  // uid to roster position
  std::optional<QString> selectedSlotKey;
  std::function<void(const LineupSlot&)> onTapSlot;
  bool wide = false;

  QString keyOf(const LineupSlot& slot) const { return lineupSlotKey(group->id, unit->id, slot.id); }
  // The uid on the slot, none when it is open.
  std::optional<QString> occupantOf(const LineupSlot& slot) const;
  // The name shown for a placed uid.
  QString nameOf(const QString& uid) const;
};

}  // namespace qv::schedule
