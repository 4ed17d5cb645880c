#pragma once

#include <QString>

#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/schedule/models/rsvp_status.h"

namespace qv::schedule {

// .../events/{eventId}/rsvps/{uid}: one member's answer, always written as a
// whole document. The uid is stored as well as being the document id, and
// is read from the data.
struct Rsvp {
  QString uid;
  RsvpStatus status = RsvpStatus::going;
  core::DateTime respondedAt;

  QV_RECORD(Rsvp, QV_F(uid), QV_F(status), QV_F(respondedAt))
};

}  // namespace qv::schedule
