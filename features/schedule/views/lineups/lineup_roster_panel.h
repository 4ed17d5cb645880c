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

class LineupPlayerRow;

// The wide editor's right-hand roster, 300 wide: a click gives the player
// to the target slot. Its list scrolls by itself; when the lineup changes
// it keeps its place and each player's row, changed in place.
class LineupRosterPanel : public QWidget {
  Q_OBJECT
 public:
  explicit LineupRosterPanel(QWidget* parent = nullptr);

  void setInputs(const LineupTemplate* lineupTemplate, const Lineup& lineup, std::vector<teams::RosterEntry> candidates,
                 std::optional<LineupSlotRef> targetSlot, std::function<void(const teams::RosterEntry&)> onPick);
  // The players' rows in order; each player's is the same object across inputs.
  std::vector<LineupPlayerRow*> rows() const;

 private:
  QScrollArea* m_scroll;
  QVBoxLayout* m_rows;
  std::vector<teams::RosterEntry> m_candidates;
};

}  // namespace qv::schedule
