#pragma once

#include <QString>

#include "features/schedule/models/rsvp_status.h"
#include "features/schedule/models/team_event.h"
#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::schedule {

// The signed-in member's answer to an event.
class RsvpController : public platform::state::ActionController {
 public:
  // Writes the whole answer (now, by the app's clock) and logs "rsvp_set"
  // with the status; nothing without a signed-in user or an event id.
  platform::async::Task<> setRsvp(TeamEvent event, QString seasonId, RsvpStatus status, QString teamId);
};

extern const platform::state::NotifierProvider<RsvpController> rsvpProvider;

}  // namespace qv::schedule
