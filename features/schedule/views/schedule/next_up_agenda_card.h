#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/time/date_time.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/state/roster_rows.h"
#include "features/schedule/state/rsvp_tally.h"
#include "features/schedule/views/common/rsvp_control.h"

namespace qv::core::ui {
class KeyedSlot;
}

namespace qv::schedule {

struct NextUpAgendaCardOptions {
  TeamEvent event;
  RsvpTally tally;
  std::optional<RsvpStatus> status;
  std::function<void(RsvpStatus)> onAnswer;
  std::vector<RosterRow> rosterRows;
  std::function<void(const TeamEvent&)> onOpen;
  core::DateTime now;
};

// The head of the agenda: "NEXT UP · TOMORROW", the event in large type on
// a card that opens it, the tally with "IN", who answered what, and the
// member's own answer buttons. New options for the same event change it in
// place: the answer buttons stay (focus kept, the pill easing to a new
// answer) and what only shows is made again when it changes.
class NextUpAgendaCard : public QWidget {
 public:
  explicit NextUpAgendaCard(NextUpAgendaCardOptions options, QWidget* parent = nullptr);

  void setOptions(NextUpAgendaCardOptions options);
  const TeamEvent& event() const { return m_options.event; }
  RsvpControl* rsvpControl() const { return m_rsvp; }

 private:
  NextUpAgendaCardOptions m_options;
  core::ui::KeyedSlot* m_head;
  core::ui::KeyedSlot* m_tally;
  core::ui::KeyedSlot* m_answers;
  RsvpControl* m_rsvp = nullptr;
};

}  // namespace qv::schedule
