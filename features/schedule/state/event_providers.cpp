/*
 * Turns a team's running season into live event lists and answer maps. The functions ending in Of
 * hold the logic, and the provider objects at the end bind them to names and to their arguments.
 * Most start from the current season id, follow one repository stream for it, and fall back to an
 * empty value when there is no season. The next event is derived from the upcoming list, and its
 * answers from the next event, so a change at the top of that chain reaches the bottom. The lookup
 * by event id stands apart, because its caller names the season.
 */
#include "features/schedule/state/event_providers.h"

#include "core/backend/backend_providers.h"
#include "features/accounts/state/account_providers.h"
#include "features/schedule/state/rsvp_tally.h"
#include "features/teams/state/settled_source.h"
#include "features/teams/state/team_providers.h"

namespace qv::schedule {

namespace {

namespace async = platform::async;
namespace state = platform::state;

constexpr int kRecentPastEvents = 6;
// With newest first, a season holding more past events than this loses its oldest ones from the
// list.
constexpr int kSeasonPastEvents = 500;

using Events = std::vector<TeamEvent>;
using Rsvps = teams::UidMap<Rsvp>;

// `watch` of the running season's id, or `none` without a running season.
template <class T, class F>
async::Stream<T> inRunningSeason(state::Ref& ref, const QString& teamId, T none, F watch) {
  // The callback captures `none` and `watch` by reference, so it has to run before this function
  // returns; the callers below capture their locals the same way.
  return teams::afterSettled(ref.watch(teams::currentSeasonIdProvider(teamId)),
                             [&](const std::optional<QString>& seasonId) {
                               // Without a season the stream delivers `none` as a real value, so a
                               // watcher gets data instead of waiting. Both branches are spelled
                               // as the same stream type because the conditional needs one.
                               return seasonId ? async::Stream<T>(watch(*seasonId)) : async::Stream<T>::value(none);
                             });
}

async::Stream<Rsvps> rsvpsOf(const EventRepository& events, const QString& teamId, const QString& seasonId,
                             const QString& eventId) {
  // The map is built anew from each delivered list, so an answer that disappears from the list
  // also disappears from the map.
  return events.watchRsvps(teamId, seasonId, eventId).map([](const std::vector<Rsvp>& rsvps) {
    return rsvpsByUid(rsvps);
  });
}

}  // namespace

EventRepository eventRepositoryOf(state::Ref& ref) {
  // Both dependencies are watched, so a replaced database or clock leads to a new repository. Both
  // pointers are dereferenced here and must not be null.
  return EventRepository(*ref.watch(core::firebaseFirestoreProvider), *ref.watch(accounts::clockProvider));
}

async::Stream<Events> upcomingEventsOf(state::Ref& ref, const QString& teamId) {
  const EventRepository events = ref.watch(eventRepositoryProvider);
  return inRunningSeason<Events>(ref, teamId, {},
                                 [&](const QString& seasonId) { return events.watchUpcomingEvents(teamId, seasonId); });
}

// `teamId` is taken by value because a coroutine can outlive its caller's argument; a reference
// could dangle after the wait.
async::Task<std::optional<TeamEvent>> nextEventOf(state::Ref& ref, QString teamId) {
  // Watched before the first wait, which ties the next event to the upcoming list: rebuilding that
  // list also renews this result.
  async::Task<Events> pending = ref.watch(upcomingEventsProvider(teamId).future());
  const Events upcoming = co_await pending;
  // `front()` needs a non-empty list. The list runs oldest first, so its front is the nearest
  // event.
  if (upcoming.empty()) co_return std::nullopt;
  co_return upcoming.front();
}

async::Stream<Events> pastEventsOf(state::Ref& ref, const QString& teamId) {
  const EventRepository events = ref.watch(eventRepositoryProvider);
  return inRunningSeason<Events>(ref, teamId, {}, [&](const QString& seasonId) {
    return events.watchPastEvents(teamId, seasonId, kRecentPastEvents);
  });
}

async::Stream<Events> seasonPastEventsOf(state::Ref& ref, const QString& teamId) {
  const EventRepository events = ref.watch(eventRepositoryProvider);
  return inRunningSeason<Events>(ref, teamId, {}, [&](const QString& seasonId) {
    return events.watchPastEvents(teamId, seasonId, kSeasonPastEvents);
  });
}

async::Stream<Rsvps> rsvpsByUidOf(state::Ref& ref, const QString& teamId, const QString& eventId) {
  const EventRepository events = ref.watch(eventRepositoryProvider);
  return inRunningSeason<Rsvps>(ref, teamId, {},
                                [&](const QString& seasonId) { return rsvpsOf(events, teamId, seasonId, eventId); });
}

async::Stream<Rsvps> nextEventRsvpsOf(state::Ref& ref, const QString& teamId) {
  const EventRepository events = ref.watch(eventRepositoryProvider);
  // Watched outside the callbacks, so the dependency exists whether or not a season is running. It
  // is kept as an AsyncValue so that afterSettled can deal with the states that carry no event
  // yet.
  const state::AsyncValue<std::optional<TeamEvent>> next = ref.watch(nextEventProvider(teamId));
  return inRunningSeason<Rsvps>(ref, teamId, {}, [&](const QString& seasonId) {
    return teams::afterSettled(next, [&](const std::optional<TeamEvent>& event) {
      // Answers are looked up by event id, so an event without one is treated like no event and
      // gives an empty map.
      if (!event || !event->id) return async::Stream<Rsvps>::value({});
      return rsvpsOf(events, teamId, seasonId, *event->id);
    });
  });
}

async::Stream<std::optional<TeamEvent>> teamEventByIdOf(state::Ref& ref, const QString& teamId, const QString& seasonId,
                                                        const QString& eventId) {
  return ref.watch(eventRepositoryProvider).watchEvent(teamId, seasonId, eventId);
}

// The functions above name these objects before this point through the header's extern
// declarations, which also give the const definitions external linkage. The functions use them
// when a provider is built, so the definitions may stand in any order.
const platform::state::Provider<EventRepository> eventRepositoryProvider("eventRepositoryProvider", eventRepositoryOf);
const platform::state::StreamProvider<std::vector<TeamEvent>>::Family<QString> upcomingEventsProvider(
    "upcomingEventsProvider", upcomingEventsOf);
// The lambda takes the family's reference argument and hands it on to the coroutine, which makes
// its own copy.
const platform::state::FutureProvider<std::optional<TeamEvent>>::Family<QString> nextEventProvider(
    "nextEventProvider", [](platform::state::Ref& ref, const QString& teamId) { return nextEventOf(ref, teamId); });
const platform::state::StreamProvider<std::vector<TeamEvent>>::Family<QString> pastEventsProvider("pastEventsProvider",
                                                                                                  pastEventsOf);
const platform::state::StreamProvider<std::vector<TeamEvent>>::Family<QString> seasonPastEventsProvider(
    "seasonPastEventsProvider", seasonPastEventsOf);
const platform::state::StreamProvider<teams::UidMap<Rsvp>>::Family<QString, QString> rsvpsByUidProvider(
    "rsvpsByUidProvider", rsvpsByUidOf);
const platform::state::StreamProvider<teams::UidMap<Rsvp>>::Family<QString> nextEventRsvpsProvider(
    "nextEventRsvpsProvider", nextEventRsvpsOf);
const platform::state::StreamProvider<std::optional<TeamEvent>>::Family<QString, QString, QString>
    teamEventByIdProvider("teamEventByIdProvider", teamEventByIdOf);

}  // namespace qv::schedule
