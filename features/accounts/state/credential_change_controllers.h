#pragma once

#include <QString>
#include <optional>

#include "features/accounts/state/result_controller.h"

namespace qv::accounts {

// Changing the sign-in e-mail: the state holds the address the confirmation
// link went to last, none at first.
class ChangeEmailController : public ResultController<std::optional<QString>> {
 public:
  platform::state::AsyncValue<std::optional<QString>> build() override;
  platform::async::Task<> changeEmail(std::optional<QString> currentPassword, QString newEmail);
};

// Changing the password: the state is true after a change.
class ChangePasswordController : public ResultController<bool> {
 public:
  platform::state::AsyncValue<bool> build() override;
  platform::async::Task<> changePassword(QString currentPassword, QString newPassword);
};

// Both start afresh when a sheet opens again.
extern const platform::state::NotifierProvider<ChangeEmailController> changeEmailProvider;
extern const platform::state::NotifierProvider<ChangePasswordController> changePasswordProvider;

}  // namespace qv::accounts
