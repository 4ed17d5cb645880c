#pragma once

#include <QString>
#include <optional>

#include "features/accounts/state/result_controller.h"
#include "platform/async/task.h"
#include "platform/state/notifier.h"

// Running a league's admins and invites, and joining a league as an admin.
namespace qv::leagues {

// One controller for the whole app: while an action runs, every admins
// screen holds its buttons.
class OrgAdminActions : public platform::state::ActionController {
 public:
  // The new invite's code; none when the call failed or answered no text
  // code (the failure stays in the state).
  platform::async::Task<std::optional<QString>> inviteAdmin(QString email, QString orgId);
  platform::async::Task<bool> removeAdmin(QString orgId, QString uid);
  platform::async::Task<bool> transferOwnership(QString orgId, QString uid);
};

// The invite actions of one league.
class OrgInviteActionsController : public platform::state::ActionController {
 public:
  explicit OrgInviteActionsController(QString orgId) : m_orgId(std::move(orgId)) {}

  platform::async::Task<bool> revoke(QString inviteId);
  // Sends `email` only when one is given.
  platform::async::Task<bool> resend(QString inviteId, std::optional<QString> email);

 private:
  QString m_orgId;
};

// Redeems a league admin code; the state holds the joined league's id, none
// at first.
class JoinOrganizationController : public accounts::ResultController<std::optional<QString>> {
 public:
  platform::state::AsyncValue<std::optional<QString>> build() override {
    return platform::state::AsyncValue<std::optional<QString>>::data(std::nullopt);
  }
  platform::async::Task<> join(QString code);
};

extern const platform::state::NotifierProvider<OrgAdminActions> orgAdminActionsProvider;
extern const platform::state::NotifierProvider<OrgInviteActionsController>::Family<QString> orgInviteActionsProvider;
extern const platform::state::NotifierProvider<JoinOrganizationController> joinOrganizationProvider;

}  // namespace qv::leagues
