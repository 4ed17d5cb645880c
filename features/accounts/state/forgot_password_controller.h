#pragma once

#include <QString>
#include <optional>

#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::accounts {

// Asking the server for a password reset link.
class ForgotPasswordController : public platform::state::ActionController {
 public:
  // `redirect`: the sanitised return location, if any.
  platform::async::Task<> sendResetLink(QString email, std::optional<QString> redirect);
};

extern const platform::state::NotifierProvider<ForgotPasswordController> forgotPasswordProvider;

}  // namespace qv::accounts
