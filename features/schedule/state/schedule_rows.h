#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/schedule/models/rsvp_status.h"
#include "features/schedule/models/team_event.h"
#include "features/schedule/state/rsvp_tally.h"
#include "platform/state/providers.h"

namespace qv::schedule {

// One event of the schedule: its tally over the playing members and the
// signed-in user's own answer (none when not answered or signed out).
struct ScheduleRow {
  TeamEvent event;
  RsvpTally tally;
  std::optional<RsvpStatus> myStatus;

  bool operator==(const ScheduleRow&) const = default;
};

platform::async::Task<std::vector<ScheduleRow>> scheduleRowsOf(platform::state::Ref& ref, QString teamId);
platform::async::Task<std::vector<ScheduleRow>> pastScheduleRowsOf(platform::state::Ref& ref, QString teamId);

// A row per upcoming event, in order; each event's answers as they stand
// (none yet while they load), computed again as they come.
extern const platform::state::FutureProvider<std::vector<ScheduleRow>>::Family<QString> scheduleRowsProvider;
// The same over the season's past events, newest first.
extern const platform::state::FutureProvider<std::vector<ScheduleRow>>::Family<QString> pastScheduleRowsProvider;

}  // namespace qv::schedule
