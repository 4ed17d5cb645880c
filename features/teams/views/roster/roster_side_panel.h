#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "features/dues/models/team_ledger.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/state/rsvp_tally.h"

class QWidget;

namespace qv::teams {

// What the wide roster's side panel shows; each section only when it applies.
struct RosterSidePanelInput {
  QString teamId;
  std::optional<schedule::TeamEvent> nextEvent;
  // The playing rows' answers to the next event.
  schedule::RsvpTally tally;
  bool manager = false;
  const dues::TeamLedger* ledger = nullptr;
  bool hasMembers = false;
  std::optional<QString> seasonName;
  bool mayInvite = false;
  core::DateTime now;
  std::function<void()> onInvite;
};

// "Next up" with the event and its answers, the season's dues for
// managers, and for staff the pending invites with "Invite players".
QWidget* makeRosterSidePanel(const RosterSidePanelInput& input);

// "Sat, Mar 7 · 7:05 PM · Riverside Park": the day, the time and, when
// there is one, the location.
QString formatEventDateLine(const core::DateTime& start, const std::optional<QString>& location);

}  // namespace qv::teams
