#include "features/schedule/state/schedule_rows.h"

#include "features/accounts/state/auth_state_providers.h"
#include "features/schedule/state/event_providers.h"
#include "features/teams/state/team_providers.h"

namespace qv::schedule {

namespace {

namespace async = platform::async;
namespace state = platform::state;

using Events = std::vector<TeamEvent>;

template <class T>
T currentValueOr(const state::AsyncValue<T>& value, T none) {
  return value.value() ? *value.value() : none;
}

async::Task<std::vector<ScheduleRow>> rowsOf(state::Ref& ref, QString teamId, Events events) {
  async::Task<std::vector<teams::TeamMember>> pendingMembers = ref.watch(teams::teamMembersProvider(teamId).future());
  const std::vector<teams::TeamMember> members = co_await pendingMembers;
  async::Task<std::vector<teams::RosterEntry>> pendingRoster = ref.watch(teams::currentRosterProvider(teamId).future());
  const std::vector<teams::RosterEntry> roster = co_await pendingRoster;
  const std::optional<QString> uid = ref.watch(accounts::currentUidProvider);
  QStringList playing;
  for (const teams::TeamMember& member : playingMembers(members, roster)) playing << member.uid;

  std::vector<ScheduleRow> rows;
  rows.reserve(events.size());
  for (const TeamEvent& event : events) {
    const teams::UidMap<Rsvp> rsvps =
        event.id ? currentValueOr(ref.watch(rsvpsByUidProvider(teamId, *event.id)), {}) : teams::UidMap<Rsvp>{};
    const Rsvp* mine = uid ? rsvps.find(*uid) : nullptr;
    rows.push_back(
        ScheduleRow{event, tallyRsvps(playing, rsvps), mine ? std::optional<RsvpStatus>(mine->status) : std::nullopt});
  }
  co_return rows;
}

}  // namespace

async::Task<std::vector<ScheduleRow>> scheduleRowsOf(state::Ref& ref, QString teamId) {
  Events upcoming = currentValueOr(ref.watch(upcomingEventsProvider(teamId)), {});
  return rowsOf(ref, std::move(teamId), std::move(upcoming));
}

async::Task<std::vector<ScheduleRow>> pastScheduleRowsOf(state::Ref& ref, QString teamId) {
  Events past = currentValueOr(ref.watch(seasonPastEventsProvider(teamId)), {});
  return rowsOf(ref, std::move(teamId), std::move(past));
}

const platform::state::FutureProvider<std::vector<ScheduleRow>>::Family<QString> scheduleRowsProvider(
    "scheduleRowsProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return scheduleRowsOf(ref, teamId); });
const platform::state::FutureProvider<std::vector<ScheduleRow>>::Family<QString> pastScheduleRowsProvider(
    "pastScheduleRowsProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return pastScheduleRowsOf(ref, teamId); });

}  // namespace qv::schedule
