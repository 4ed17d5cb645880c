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
inline const auto myMembershipOnTeamProvider =
    platform::state::StreamProvider<std::optional<TeamMember>>::family<QString>("myMembershipOnTeamProvider",
                                                                                myMembershipOnTeamOf);
// Anyone's member document on the team, live.
inline const auto myMembershipProvider =
    platform::state::StreamProvider<std::optional<TeamMember>>::family<QString, QString>("myMembershipProvider",
                                                                                         membershipOf);

// The role tests, read without waiting: false while the membership loads,
// after it failed, and without one (signed out, not a member).
// Admin or coach.
inline const auto amManagerProvider =
    platform::state::Provider<bool>::family<QString>("amManagerProvider", amManagerOf);
// Admin, coach or captain.
inline const auto amTeamStaffProvider =
    platform::state::Provider<bool>::family<QString>("amTeamStaffProvider", amTeamStaffOf);
// The same test, as the roster asks it.
inline const auto amAbleToInviteProvider =
    platform::state::Provider<bool>::family<QString>("amAbleToInviteProvider", amTeamStaffOf);
inline const auto amAdminProvider = platform::state::Provider<bool>::family<QString>("amAdminProvider", amAdminOf);

}  // namespace qv::teams
