#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "features/chat/models/message.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/state/roster_rows.h"
#include "features/schedule/state/rsvp_tally.h"

namespace qv::core::ui {
class PavButton;
class PavSidePanel;
}  // namespace qv::core::ui

namespace qv::schedule {

struct NextEventAttendancePanelOptions {
  TeamEvent event;
  std::vector<RosterRow> rosterRows;
  RsvpTally tally;
  std::vector<chat::Message> pinned;
  std::function<void()> onRemind;  // none: no Remind button
  bool reminding = false;
  // Whom Remind reaches: the unanswered but the user; none, no button.
  int remindable = 0;
  bool reminded = false;  // sent from this page: "Reminded", not pressable
};

// The wide schedule's side panel: who is in for the next event, the
// sentence of its figures, Remind for managers while anybody has not
// answered, and what is pinned in the team chat.
class NextEventAttendancePanel : public QWidget {
 public:
  explicit NextEventAttendancePanel(NextEventAttendancePanelOptions options, QWidget* parent = nullptr);

  core::ui::PavButton* remindButton() const { return m_remind; }  // null when not offered

 private:
  core::ui::PavButton* m_remind = nullptr;
};

}  // namespace qv::schedule
