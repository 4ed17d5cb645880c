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
// member's own answer buttons.
class NextUpAgendaCard : public QWidget {
 public:
  explicit NextUpAgendaCard(NextUpAgendaCardOptions options, QWidget* parent = nullptr);

  RsvpControl* rsvpControl() const { return m_rsvp; }

 private:
  RsvpControl* m_rsvp;
};

}  // namespace qv::schedule
