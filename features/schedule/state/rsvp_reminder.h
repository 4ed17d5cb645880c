#pragma once

#include <QString>
#include <optional>

#include "features/schedule/data/event_functions_repository.h"
#include "platform/async/task.h"
#include "platform/state/async_value.h"
#include "platform/state/notifier.h"
#include "platform/state/providers.h"

namespace qv::schedule {

// Asks the backend to remind the members who have not answered an event;
// the state keeps the count of the last reminder until the next one.
class RsvpReminder : public platform::state::Notifier<platform::state::AsyncValue<std::optional<int>>> {
 public:
  using Value = platform::state::AsyncValue<std::optional<int>>;

  Value build() override { return Value::data(std::nullopt); }
  // Loading, then the count (logging "rsvp_reminder_sent") or the error; the
  // controller stays alive until the call ends, whoever still listens.
  platform::async::Task<> remindEvent(QString eventId, QString seasonId, QString teamId);
};

// Over the backend's callables.
extern const platform::state::Provider<EventFunctionsRepository> eventFunctionsRepositoryProvider;
extern const platform::state::NotifierProvider<RsvpReminder> rsvpReminderProvider;

// "Reminded 1 player.", "Reminded 5 players.", or for 0 "Everyone has
// already answered.".
QString rsvpReminderMessage(int remindedCount);

}  // namespace qv::schedule
