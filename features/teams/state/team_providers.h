#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/teams/models/roster_entry.h"
#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_pending_invite.h"
#include "platform/state/providers.h"

// The team values the rest of the app watches. Every one is released when
// nothing watches it; a provider that waits for another loads until that
// one has a value and fails when it fails.
namespace qv::teams {

// What the providers below compute (defined in the source).
platform::async::Stream<Team> teamOf(platform::state::Ref& ref, const QString& teamId);
platform::async::Stream<std::vector<TeamMember>> teamMembersOf(platform::state::Ref& ref, const QString& teamId);
platform::async::Stream<std::vector<TeamPendingInvite>> teamPendingInvitesOf(platform::state::Ref& ref,
                                                                             const QString& teamId);
platform::async::Stream<std::vector<Season>> seasonsOf(platform::state::Ref& ref, const QString& teamId);
platform::async::Task<std::optional<QString>> currentSeasonIdOf(platform::state::Ref& ref, QString teamId);
platform::async::Task<std::optional<Season>> currentSeasonOf(platform::state::Ref& ref, QString teamId);
platform::async::Task<std::optional<Season>> lastSeasonOf(platform::state::Ref& ref, QString teamId);
platform::async::Stream<std::vector<RosterEntry>> rosterEntriesOf(platform::state::Ref& ref, const QString& teamId,
                                                                  const QString& seasonId);
platform::async::Stream<std::vector<RosterEntry>> currentRosterOf(platform::state::Ref& ref, const QString& teamId);

// The team, live; TeamNotFoundException while its document is missing.
inline const auto teamProvider = platform::state::StreamProvider<Team>::family<QString>("teamProvider", teamOf);
// Every member, in the database's order.
inline const auto teamMembersProvider =
    platform::state::StreamProvider<std::vector<TeamMember>>::family<QString>("teamMembersProvider", teamMembersOf);
// Unclaimed invites, newest first.
inline const auto teamPendingInvitesProvider =
    platform::state::StreamProvider<std::vector<TeamPendingInvite>>::family<QString>("teamPendingInvitesProvider",
                                                                                     teamPendingInvitesOf);
// Newest first.
inline const auto seasonsProvider =
    platform::state::StreamProvider<std::vector<Season>>::family<QString>("seasonsProvider", seasonsOf);
// The running season's id, none when none runs; again on every team snapshot.
inline const auto currentSeasonIdProvider = platform::state::FutureProvider<std::optional<QString>>::family<QString>(
    "currentSeasonIdProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return currentSeasonIdOf(ref, teamId); });
// The running season; none when none runs or when no season has its id.
inline const auto currentSeasonProvider = platform::state::FutureProvider<std::optional<Season>>::family<QString>(
    "currentSeasonProvider",
    [](platform::state::Ref& ref, const QString& teamId) { return currentSeasonOf(ref, teamId); });
// The newest season, none without seasons.
inline const auto lastSeasonProvider = platform::state::FutureProvider<std::optional<Season>>::family<QString>(
    "lastSeasonProvider", [](platform::state::Ref& ref, const QString& teamId) { return lastSeasonOf(ref, teamId); });
// One season's roster entries.
inline const auto rosterEntriesProvider =
    platform::state::StreamProvider<std::vector<RosterEntry>>::family<QString, QString>("rosterEntriesProvider",
                                                                                        rosterEntriesOf);
// The running season's roster entries; one empty list without a running season.
inline const auto currentRosterProvider = platform::state::StreamProvider<std::vector<RosterEntry>>::family<QString>(
    "currentRosterProvider", currentRosterOf);

}  // namespace qv::teams
