#pragma once

#include <QString>
#include <functional>

#include "features/teams/models/team_role.h"
#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::teams {

// The member operations of the player page and the team settings: role
// changes, removal, leaving and blocking. Each returns true when it
// succeeded; a failure stays in the state for the caller to report.
class MemberActions : public platform::state::ActionController {
 public:
  // Admin or coach through promoteToManager; captain or player as a direct
  // write of the member's role (the access rules decide who may).
  platform::async::Task<bool> changeRole(QString teamId, QString uid, TeamRole role);
  platform::async::Task<bool> removeMember(QString teamId, QString uid);
  platform::async::Task<bool> leaveTeam(QString teamId);
  // Adds uid to the signed-in user's blocked list; false at once, with the
  // state untouched, while nobody is signed in.
  platform::async::Task<bool> blockUser(QString uid);
  // Stores a report of the member for review.
  platform::async::Task<bool> reportMember(QString teamId, QString uid);

 private:
  // Runs the work with the provider kept alive until it ends (the view that
  // started it may go meanwhile); the outcome is stored only while the
  // provider lives.
  platform::async::Task<bool> runMemberAction(std::function<platform::async::Task<>()> work);
};

extern const platform::state::NotifierProvider<MemberActions> memberActionsProvider;

}  // namespace qv::teams
