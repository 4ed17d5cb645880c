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
extern const platform::state::StreamProvider<Team>::Family<QString> teamProvider;
// Every member, in the database's order.
extern const platform::state::StreamProvider<std::vector<TeamMember>>::Family<QString> teamMembersProvider;
// Unclaimed invites, newest first.
extern const platform::state::StreamProvider<std::vector<TeamPendingInvite>>::Family<QString>
    teamPendingInvitesProvider;
// Newest first.
extern const platform::state::StreamProvider<std::vector<Season>>::Family<QString> seasonsProvider;
// The running season's id, none when none runs; again on every team snapshot.
extern const platform::state::FutureProvider<std::optional<QString>>::Family<QString> currentSeasonIdProvider;
// The running season; none when none runs or when no season has its id.
extern const platform::state::FutureProvider<std::optional<Season>>::Family<QString> currentSeasonProvider;
// The newest season, none without seasons.
extern const platform::state::FutureProvider<std::optional<Season>>::Family<QString> lastSeasonProvider;
// One season's roster entries.
extern const platform::state::StreamProvider<std::vector<RosterEntry>>::Family<QString, QString> rosterEntriesProvider;
// The running season's roster entries; one empty list without a running season.
extern const platform::state::StreamProvider<std::vector<RosterEntry>>::Family<QString> currentRosterProvider;

}  // namespace qv::teams
