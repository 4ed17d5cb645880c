#pragma once

#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::accounts {

// Signing out with the clean-up; only the auth service's own sign-out can
// end in the error state.
class SignOutController : public platform::state::ActionController {
 public:
  platform::async::Task<> signOut();
};

extern const platform::state::NotifierProvider<SignOutController> signOutProvider;

}  // namespace qv::accounts
