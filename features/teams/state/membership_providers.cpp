/*
 * Supplies live member documents and answers role questions from them. The signed-in user's
 * membership follows the current user stream and, for a user, that user's document on the team.
 * The role tests watch this membership and apply one predicate each, so they are recomputed when
 * either the user or the document changes. A membership that is not there yields false, so callers
 * need no loading case.
 */
#include "features/teams/state/membership_providers.h"

#include "features/accounts/state/auth_state_providers.h"
#include "features/teams/state/settled_source.h"
#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace {

namespace async = platform::async;
namespace state = platform::state;

// There are two levels of absence: a null pointer means no value has arrived, and an empty
// optional means it is known that there is no member. Both must be ruled out before the role is
// read.
bool myRoleIs(state::Ref& ref, const QString& teamId, bool (*test)(TeamRole)) {
  const state::AsyncValue<std::optional<TeamMember>> membership = ref.watch(myMembershipOnTeamProvider(teamId));
  const std::optional<TeamMember>* member = membership.value();
  return member && *member && test((*member)->role);
}

}  // namespace

async::Stream<std::optional<TeamMember>> myMembershipOnTeamOf(state::Ref& ref, const QString& teamId) {
  const TeamRepository teams = ref.watch(teamRepositoryProvider);
  return afterSettled(ref.watch(accounts::currentUserStreamProvider),
                      [&](const std::optional<accounts::FirestoreUser>& user) {
                        // Signed out, a stream of one empty value is returned, so watchers see
                        // settled data instead of loading on.
                        if (!user) return async::Stream<std::optional<TeamMember>>::value(std::nullopt);
                        return teams.watchTeamMember(teamId, user->uid);
                      });
}

// The uid comes from the caller, so this does not depend on the current user.
async::Stream<std::optional<TeamMember>> membershipOf(state::Ref& ref, const QString& teamId, const QString& uid) {
  return ref.watch(teamRepositoryProvider).watchTeamMember(teamId, uid);
}

bool amManagerOf(state::Ref& ref, const QString& teamId) { return myRoleIs(ref, teamId, isManagerRole); }

bool amTeamStaffOf(state::Ref& ref, const QString& teamId) { return myRoleIs(ref, teamId, isStaffRole); }

bool amAdminOf(state::Ref& ref, const QString& teamId) { return myRoleIs(ref, teamId, isAdminRole); }

const platform::state::StreamProvider<std::optional<TeamMember>>::Family<QString> myMembershipOnTeamProvider(
    "myMembershipOnTeamProvider", myMembershipOnTeamOf);
const platform::state::StreamProvider<std::optional<TeamMember>>::Family<QString, QString> myMembershipProvider(
    "myMembershipProvider", membershipOf);
const platform::state::Provider<bool>::Family<QString> amManagerProvider("amManagerProvider", amManagerOf);
const platform::state::Provider<bool>::Family<QString> amTeamStaffProvider("amTeamStaffProvider", amTeamStaffOf);
// Built on the same function as amTeamStaffProvider, so changing the staff rule changes who is
// shown as able to invite.
const platform::state::Provider<bool>::Family<QString> amAbleToInviteProvider("amAbleToInviteProvider", amTeamStaffOf);
const platform::state::Provider<bool>::Family<QString> amAdminProvider("amAdminProvider", amAdminOf);

}  // namespace qv::teams
