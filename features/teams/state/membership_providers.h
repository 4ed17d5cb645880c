#pragma once

#include <QString>
#include <optional>

#include "features/teams/models/team_member.h"
#include "platform/state/providers.h"

namespace qv::teams {

// What the providers below compute (defined in the source).
platform::async::Stream<std::optional<TeamMember>> myMembershipOnTeamOf(platform::state::Ref& ref,
                                                                        const QString& teamId);
platform::async::Stream<std::optional<TeamMember>> membershipOf(platform::state::Ref& ref, const QString& teamId,
                                                                const QString& uid);
bool amManagerOf(platform::state::Ref& ref, const QString& teamId);
bool amTeamStaffOf(platform::state::Ref& ref, const QString& teamId);
bool amAdminOf(platform::state::Ref& ref, const QString& teamId);

// The signed-in user's member document on the team, live: none once when
// nobody is signed in, none while the user is not a member.
extern const platform::state::StreamProvider<std::optional<TeamMember>>::Family<QString> myMembershipOnTeamProvider;
// Anyone's member document on the team, live.
extern const platform::state::StreamProvider<std::optional<TeamMember>>::Family<QString, QString> myMembershipProvider;

// The role tests, read without waiting: false while the membership loads,
// after it failed, and without one (signed out, not a member).
// Admin or coach.
extern const platform::state::Provider<bool>::Family<QString> amManagerProvider;
// Admin, coach or captain.
extern const platform::state::Provider<bool>::Family<QString> amTeamStaffProvider;
// The same test, as the roster asks it.
extern const platform::state::Provider<bool>::Family<QString> amAbleToInviteProvider;
extern const platform::state::Provider<bool>::Family<QString> amAdminProvider;

}  // namespace qv::teams
