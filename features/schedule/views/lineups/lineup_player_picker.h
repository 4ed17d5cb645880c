#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "features/schedule/models/lineup.h"
#include "features/schedule/models/lineup_template.h"
#include "features/teams/models/roster_entry.h"
#include "platform/async/task.h"

namespace qv::schedule {

// The sheet's content for one slot: "Clear this spot" when it is filled,
// then the candidates. It closes with a uid to place, "" to empty the slot.
class LineupPlayerPicker : public QWidget {
  Q_OBJECT
 public:
  LineupPlayerPicker(LineupSlotRef slot, const LineupTemplate& lineupTemplate, const Lineup& lineup,
                     const std::vector<teams::RosterEntry>& candidates, QWidget* parent = nullptr);

 private:
  void closeWith(const QString& answer);

  std::vector<teams::RosterEntry> m_candidates;
};

// "LINE 2 · LEFT WING".
QString pickerEyebrowText(const LineupSlotRef& slot);

// Opens the picker over `context`; none when it is dismissed.
platform::async::Task<std::optional<QString>> pickPlayerForSlot(QWidget* context, LineupSlotRef slot,
                                                                const LineupTemplate* lineupTemplate, Lineup lineup,
                                                                std::vector<teams::RosterEntry> candidates);

}  // namespace qv::schedule
