/*
 * Runs the operations on team members and reports each as true or false. Each public method reads
 * the repository it needs, packs the call into a function that owns copies of its arguments, and
 * hands it to runMemberAction. That one place keeps the provider alive and records the outcome, so
 * new operations should go through it too.
 */
#include "features/teams/state/member_actions_controller.h"

#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/teams/state/team_repository_providers.h"

namespace qv::teams {

namespace async = platform::async;

// The link is taken before the first wait and cancelled after the outcome is in; released earlier,
// the provider could go while the work still runs.
async::Task<bool> MemberActions::runMemberAction(std::function<async::Task<>()> work) {
  // The provider stays while the work runs, though the view watching it may go.
  platform::state::KeepAliveLink kept = ref().keepAlive();
  const bool done = co_await runAction(*this, std::move(work));
  kept.cancel();
  co_return done;
}

async::Task<bool> MemberActions::changeRole(QString teamId, QString uid, TeamRole role) {
  std::function<async::Task<>()> work;
  // The new role alone picks the route, so turning a coach into a player takes the direct write,
  // not the callable.
  if (isManagerRole(role)) {
    const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
    work = [functions, teamId, uid, role] { return functions.promoteToManager(teamId, uid, role); };
  } else {
    const TeamRepository teams = ref().read(teamRepositoryProvider);
    // The member document holds the role as text, hence the enum's name.
    work = [teams, teamId, uid, role] { return teams.updateMemberRole(teamId, uid, core::enumName(role)); };
  }
  const bool done = co_await runMemberAction(std::move(work));
  co_return done;
}

async::Task<bool> MemberActions::removeMember(QString teamId, QString uid) {
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  std::function<async::Task<>()> work = [functions, teamId, uid] { return functions.removeMember(teamId, uid); };
  const bool done = co_await runMemberAction(std::move(work));
  co_return done;
}

// Only the team is passed on; unlike removeMember, the call names no uid.
async::Task<bool> MemberActions::leaveTeam(QString teamId) {
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  std::function<async::Task<>()> work = [functions, teamId] { return functions.leaveTeam(teamId); };
  const bool done = co_await runMemberAction(std::move(work));
  co_return done;
}

async::Task<bool> MemberActions::blockUser(QString uid) {
  // Read once, before the work starts: the uid is copied into the work, so the block is written
  // for the user who asked, even if the session changes meanwhile.
  const std::optional<QString> me = ref().read(accounts::currentUidProvider);
  if (!me) co_return false;
  const accounts::UserRepository users = ref().read(accounts::userRepositoryProvider);
  std::function<async::Task<>()> work = [users, me = *me, uid] { return users.blockUid(me, uid); };
  const bool done = co_await runMemberAction(std::move(work));
  co_return done;
}

async::Task<bool> MemberActions::reportMember(QString teamId, QString uid) {
  const TeamFunctionsRepository functions = ref().read(teamFunctionsRepositoryProvider);
  std::function<async::Task<>()> work = [functions, teamId, uid] { return functions.reportMember(teamId, uid); };
  const bool done = co_await runMemberAction(std::move(work));
  co_return done;
}

const platform::state::NotifierProvider<MemberActions> memberActionsProvider("memberActionsProvider");

}  // namespace qv::teams
