#pragma once

#include <QString>

#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::accounts {

// Takes a uid off the signed-in user's blocked list. The document must
// exist (an update, not a set); a uid already gone changes nothing.
class UnblockUserController : public platform::state::ActionController {
 public:
  // Does nothing while signed out.
  platform::async::Task<> unblock(QString uid);
};

extern const platform::state::NotifierProvider<UnblockUserController> unblockUserProvider;

}  // namespace qv::accounts
