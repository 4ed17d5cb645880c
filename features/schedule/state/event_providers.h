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
inline const auto eventRepositoryProvider =
    platform::state::Provider<EventRepository>("eventRepositoryProvider", eventRepositoryOf);
// From the start of today, oldest first.
inline const auto upcomingEventsProvider = platform::state::StreamProvider<std::vector<TeamEvent>>::family<QString>(
    "upcomingEventsProvider", upcomingEventsOf);
// The first upcoming event, none without one.
inline const auto nextEventProvider = platform::state::FutureProvider<std::optional<TeamEvent>>::family<QString>(
    "nextEventProvider", [](platform::state::Ref& ref, const QString& teamId) { return nextEventOf(ref, teamId); });
// Before today, the 6 newest first.
inline const auto pastEventsProvider =
    platform::state::StreamProvider<std::vector<TeamEvent>>::family<QString>("pastEventsProvider", pastEventsOf);
// Before today, newest first, up to 500.
inline const auto seasonPastEventsProvider = platform::state::StreamProvider<std::vector<TeamEvent>>::family<QString>(
    "seasonPastEventsProvider", seasonPastEventsOf);
// One event's answers by uid.
inline const auto rsvpsByUidProvider =
    platform::state::StreamProvider<teams::UidMap<Rsvp>>::family<QString, QString>("rsvpsByUidProvider", rsvpsByUidOf);
// The next event's answers by uid.
inline const auto nextEventRsvpsProvider =
    platform::state::StreamProvider<teams::UidMap<Rsvp>>::family<QString>("nextEventRsvpsProvider", nextEventRsvpsOf);
// One event of any season; none while it does not exist.
inline const auto teamEventByIdProvider =
    platform::state::StreamProvider<std::optional<TeamEvent>>::family<QString, QString, QString>(
        "teamEventByIdProvider", teamEventByIdOf);

}  // namespace qv::schedule
