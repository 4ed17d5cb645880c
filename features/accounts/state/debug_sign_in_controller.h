#pragma once

#include <QString>

#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::accounts {

// Signs in as one of the accounts the local seed created, with the build's
// shared shortcut password. Only the local environment has them: anywhere
// else it refuses without trying.
class DebugSignInController : public platform::state::ActionController {
 public:
  platform::async::Task<> signInAsSeedAccount(QString email);
};

extern const platform::state::NotifierProvider<DebugSignInController> debugSignInProvider;

// The build's local mail domain and shared password of the seeded accounts.
QString shortcutMailDomain();
QString shortcutPassword();

}  // namespace qv::accounts
