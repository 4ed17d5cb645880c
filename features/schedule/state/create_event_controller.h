#pragma once

#include <QString>
#include <optional>

#include "core/time/date_time.h"
#include "features/schedule/models/event_enums.h"
#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::schedule {

// What the create-event form gives; a new event never has an end time.
struct NewEvent {
  EventType type = EventType::practice;
  QString title;
  core::DateTime start;
  std::optional<QString> location;
  std::optional<QString> notes;
  std::optional<HomeAway> homeAway;
  std::optional<JerseyShade> jersey;
};

// Adds an event to a team season.
class CreateEventController : public platform::state::ActionController {
 public:
  // Created by the signed-in user, now by the app's clock, then logs
  // "create_event" with the type; nothing without a title or a signed-in user.
  platform::async::Task<> createEvent(QString teamId, QString seasonId, NewEvent event);
};

extern const platform::state::NotifierProvider<CreateEventController> createEventProvider;

}  // namespace qv::schedule
