#pragma once

#include <QString>
#include <optional>

#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::teams {

// The pending-invites list's actions; the list shows what the invites
// stream says afterwards. Each returns true when it succeeded; a failure
// stays in the state.
class PendingInviteActions : public platform::state::ActionController {
 public:
  platform::async::Task<bool> revoke(QString code, QString teamId);
  // `email` only for a new address; the invite's own one otherwise.
  platform::async::Task<bool> resend(QString code, std::optional<QString> email, QString teamId);
};

extern const platform::state::NotifierProvider<PendingInviteActions> pendingInviteActionsProvider;

}  // namespace qv::teams
