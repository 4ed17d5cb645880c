/*
 * Computes a team's display names by uid, in two variants. Both await the member list and build
 * the map in its order; one also awaits the running roster, so that memberDisplayName can prefer
 * the entry's name. Because the sources are watched, a change in them leads to a new computation.
 */
#include "features/teams/state/team_name_providers.h"

#include "features/teams/models/member_display_name.h"
#include "features/teams/state/team_providers.h"

namespace qv::teams {

namespace {

namespace async = platform::async;
namespace state = platform::state;

}  // namespace

async::Task<UidMap<QString>> teamNameByUidOf(state::Ref& ref, QString teamId) {
  async::Task<std::vector<TeamMember>> pendingMembers = ref.watch(teamMembersProvider(teamId).future());
  const std::vector<TeamMember> members = co_await pendingMembers;
  // Watched only once the members have arrived, so the names stay pending until both lists are
  // there.
  async::Task<std::vector<RosterEntry>> pendingRoster = ref.watch(currentRosterProvider(teamId).future());
  const std::vector<RosterEntry> roster = co_await pendingRoster;
  UidMap<RosterEntry> entries;
  // Indexed by uid to spare a search of the roster for each member. Should a uid occur twice, the
  // later entry wins.
  for (const RosterEntry& entry : roster) entries.insertOrAssign(entry.uid, entry);
  UidMap<QString> names;
  // The loop runs over members, not entries: a member without an entry still gets a name, and an
  // entry without a member gets none.
  for (const TeamMember& member : members)
    names.insertOrAssign(member.uid, memberDisplayName(member, entries.find(member.uid)));
  co_return names;
}

async::Task<UidMap<QString>> teamNamesByUidOf(state::Ref& ref, QString teamId) {
  async::Task<std::vector<TeamMember>> pending = ref.watch(teamMembersProvider(teamId).future());
  const std::vector<TeamMember> members = co_await pending;
  UidMap<QString> names;
  for (const TeamMember& member : members) names.insertOrAssign(member.uid, memberDisplayName(member, nullptr));
  co_return names;
}

// The computation takes the team id by value, since it is a coroutine and may outlive the
// reference the builder receives.
const platform::state::FutureProvider<UidMap<QString>>::Family<QString> teamNameByUidProvider(
    "teamNameByUidProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return teamNameByUidOf(ref, teamId); });
const platform::state::FutureProvider<UidMap<QString>>::Family<QString> teamNamesByUidProvider(
    "teamNamesByUidProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return teamNamesByUidOf(ref, teamId); });

}  // namespace qv::teams
