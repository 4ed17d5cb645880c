#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "features/schedule/models/lineup.h"
#include "features/schedule/models/lineup_template.h"
#include "features/teams/models/roster_entry.h"

class QScrollArea;
class QVBoxLayout;

namespace qv::schedule {

// The wide editor's right-hand roster, 300 wide: a click gives the player
// to the target slot. Its list scrolls by itself and keeps its place when
// the lineup changes.
class LineupRosterPanel : public QWidget {
  Q_OBJECT
 public:
  explicit LineupRosterPanel(QWidget* parent = nullptr);

  void setInputs(const LineupTemplate* lineupTemplate, const Lineup& lineup, std::vector<teams::RosterEntry> candidates,
                 std::optional<LineupSlotRef> targetSlot, std::function<void(const teams::RosterEntry&)> onPick);

 private:
  QScrollArea* m_scroll;
  std::vector<teams::RosterEntry> m_candidates;
};

}  // namespace qv::schedule
