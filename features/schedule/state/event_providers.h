#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/schedule/data/event_repository.h"
#include "features/schedule/models/rsvp.h"
#include "features/schedule/models/team_event.h"
#include "features/teams/models/uid_map.h"
#include "platform/state/providers.h"

// The running season's events and answers, per team. Without a running
// season every one of them gives an empty list, an empty map or no event,
// never an error. Every one is released when nothing watches it.
namespace qv::schedule {

EventRepository eventRepositoryOf(platform::state::Ref& ref);
platform::async::Stream<std::vector<TeamEvent>> upcomingEventsOf(platform::state::Ref& ref, const QString& teamId);
platform::async::Task<std::optional<TeamEvent>> nextEventOf(platform::state::Ref& ref, QString teamId);
platform::async::Stream<std::vector<TeamEvent>> pastEventsOf(platform::state::Ref& ref, const QString& teamId);
platform::async::Stream<std::vector<TeamEvent>> seasonPastEventsOf(platform::state::Ref& ref, const QString& teamId);
platform::async::Stream<teams::UidMap<Rsvp>> rsvpsByUidOf(platform::state::Ref& ref, const QString& teamId,
                                                          const QString& eventId);
platform::async::Stream<teams::UidMap<Rsvp>> nextEventRsvpsOf(platform::state::Ref& ref, const QString& teamId);
platform::async::Stream<std::optional<TeamEvent>> teamEventByIdOf(platform::state::Ref& ref, const QString& teamId,
                                                                  const QString& seasonId, const QString& eventId);

// Over the database, with the app's clock for "today".
extern const platform::state::Provider<EventRepository> eventRepositoryProvider;
// From the start of today, oldest first.
extern const platform::state::StreamProvider<std::vector<TeamEvent>>::Family<QString> upcomingEventsProvider;
// The first upcoming event, none without one.
extern const platform::state::FutureProvider<std::optional<TeamEvent>>::Family<QString> nextEventProvider;
// Before today, the 6 newest first.
extern const platform::state::StreamProvider<std::vector<TeamEvent>>::Family<QString> pastEventsProvider;
// Before today, newest first, up to 500.
extern const platform::state::StreamProvider<std::vector<TeamEvent>>::Family<QString> seasonPastEventsProvider;
// One event's answers by uid.
extern const platform::state::StreamProvider<teams::UidMap<Rsvp>>::Family<QString, QString> rsvpsByUidProvider;
// The next event's answers by uid.
extern const platform::state::StreamProvider<teams::UidMap<Rsvp>>::Family<QString> nextEventRsvpsProvider;
// One event of any season; none while it does not exist.
extern const platform::state::StreamProvider<std::optional<TeamEvent>>::Family<QString, QString, QString>
    teamEventByIdProvider;

}  // namespace qv::schedule
