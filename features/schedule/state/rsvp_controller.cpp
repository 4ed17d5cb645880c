/*
 * Stores the signed-in user's answer to an event and logs it once the write has succeeded.
 */
#include "features/schedule/state/rsvp_controller.h"

#include "core/services/analytics_service.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/schedule/state/event_providers.h"

namespace qv::schedule {

platform::async::Task<> RsvpController::setRsvp(TeamEvent event, QString seasonId, RsvpStatus status, QString teamId) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  // Leaves before the action starts, so the state never turns to loading for a call that writes
  // nothing.
  if (!uid || !event.id) co_return;
  // Held until the coroutine ends, so the controller outlives the wait for the write.
  const auto keep = keepSelf();
  const EventRepository events = ref().read(eventRepositoryProvider);
  const core::AnalyticsService analytics = ref().read(core::analyticsServiceProvider);
  const Rsvp rsvp{.uid = *uid, .status = status, .respondedAt = accounts::nowOn(*ref().read(accounts::clockProvider))};
  const QString eventId = *event.id;
  // Captures copies, so the write doesn't depend on the locals of this coroutine.
  std::function<platform::async::Task<>()> answering = [=] {
    return events.writeRsvp(teamId, seasonId, eventId, rsvp);
  };
  // A failed write ends in the error state and gives false here, which skips the log.
  if (co_await runAction(*this, std::move(answering))) {
    analytics.logEvent(QStringLiteral("rsvp_set"), {{QStringLiteral("status"), core::enumName(status)}});
  }
}

const platform::state::NotifierProvider<RsvpController> rsvpProvider("rsvpProvider");

}  // namespace qv::schedule
