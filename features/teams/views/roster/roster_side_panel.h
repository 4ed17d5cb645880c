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
  std::optional<schedule::TeamEvent> nextEvent;
  // The playing rows' answers to the next event.
  schedule::RsvpTally tally;
  bool manager = false;
  const dues::TeamLedger* ledger = nullptr;
  bool hasMembers = false;
  std::optional<QString> seasonName;
  core::DateTime now;
  // For staff, from makeRosterInvitesGroup: kept by the screen from panel to
  // panel, so a flow its list started and its rows stay.
  QWidget* invites = nullptr;
};

// "Next up" with the event and its answers, the season's dues for
// managers, and the invites group when there is one.
QWidget* makeRosterSidePanel(const RosterSidePanelInput& input);

// The pending invites with "Invite players".
QWidget* makeRosterInvitesGroup(const QString& teamId, const std::function<void()>& onInvite);

// "Sat, Mar 7 · 7:05 PM · Riverside Park": the day, the time and, when
// there is one, the location.
QString formatEventDateLine(const core::DateTime& start, const std::optional<QString>& location);

}  // namespace qv::teams
