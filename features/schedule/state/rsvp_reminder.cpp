/*
 * Runs the backend's reminder call for one event and shows its progress as loading, then a count
 * or an error, and turns such a count into a message for the user.
 */
#include "features/schedule/state/rsvp_reminder.h"

#include "core/backend/backend_providers.h"
#include "core/services/analytics_service.h"

namespace qv::schedule {

platform::async::Task<> RsvpReminder::remindEvent(QString eventId, QString seasonId, QString teamId) {
  const auto keep = keepSelf();
  // Both dependencies are fetched before the wait, so nothing has to be looked up after it.
  const EventFunctionsRepository functions = ref().read(eventFunctionsRepositoryProvider);
  const core::AnalyticsService analytics = ref().read(core::analyticsServiceProvider);
  setState(Value::loading());
  // The call may throw before it returns a task; the optional carries the task out of the try
  // block, so that the wait itself happens outside it.
  std::optional<platform::async::Task<int>> calling;
  try {
    calling.emplace(functions.sendRsvpReminder(teamId, seasonId, eventId));
  } catch (...) {
    setState(Value::error(std::current_exception()));
    co_return;
  }
  // From here a failure arrives as a value in the outcome, not as an exception.
  const platform::state::AsyncValue<int> outcome = co_await platform::state::guard(std::move(*calling));
  if (const platform::state::AsyncError* error = outcome.error()) {
    setState(Value::error(error->exception, error->stackTrace));
    co_return;
  }
  // A count of 0 is a success too: it is stored and logged like any other.
  setState(Value::data(*outcome.value()));
  analytics.logEvent(QStringLiteral("rsvp_reminder_sent"));
}

QString rsvpReminderMessage(int remindedCount) {
  if (remindedCount == 0) return QStringLiteral("Everyone has already answered.");
  return QStringLiteral("Reminded %1 %2.")
      .arg(remindedCount)
      .arg(remindedCount == 1 ? QStringLiteral("player") : QStringLiteral("players"));
}

const platform::state::Provider<EventFunctionsRepository> eventFunctionsRepositoryProvider(
    "eventFunctionsRepositoryProvider",
    [](platform::state::Ref& ref) { return EventFunctionsRepository(*ref.watch(core::firebaseFunctionsProvider)); });
const platform::state::NotifierProvider<RsvpReminder> rsvpReminderProvider("rsvpReminderProvider");

}  // namespace qv::schedule
