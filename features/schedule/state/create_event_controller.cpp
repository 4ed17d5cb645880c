/*
 * Builds a team event from the form's values, the signed-in user and the clock, stores it through
 * the repository and logs it on success.
 */
#include "features/schedule/state/create_event_controller.h"

#include "core/services/analytics_service.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/accounts/state/clock_time.h"
#include "features/schedule/state/event_providers.h"

namespace qv::schedule {

// The parameters are taken by value because the coroutine still reads event after it has been
// suspended.
platform::async::Task<> CreateEventController::createEvent(QString teamId, QString seasonId, NewEvent event) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  // Past this line uid holds a value, which createdBy relies on.
  if (event.title.isEmpty() || !uid) co_return;
  // Held until the coroutine ends, so across the co_await below.
  const auto keep = keepSelf();
  const EventRepository events = ref().read(eventRepositoryProvider);
  const core::AnalyticsService analytics = ref().read(core::analyticsServiceProvider);
  const TeamEvent created{
      .type = event.type,
      .title = event.title,
      .startTime = event.start,
      .location = event.location,
      .notes = event.notes,
      .homeAway = event.homeAway,
      .jersey = event.jersey,
      .createdBy = *uid,
      .createdAt = accounts::nowOn(*ref().read(accounts::clockProvider)),
  };
  // Captures copies, so the action does not depend on this function's locals.
  std::function<platform::async::Task<>()> adding = [=] { return events.createEvent(teamId, seasonId, created); };
  // Only a true result is logged, so a failed attempt leaves no "create_event" entry.
  if (co_await runAction(*this, std::move(adding))) {
    analytics.logEvent(QStringLiteral("create_event"), {{QStringLiteral("type"), core::enumName(event.type)}});
  }
}

const platform::state::NotifierProvider<CreateEventController> createEventProvider("createEventProvider");

}  // namespace qv::schedule
