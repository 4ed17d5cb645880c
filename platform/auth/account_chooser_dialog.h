#pragma once

#include "platform/auth/identity_stand_in.h"

class QWidget;

namespace qv::platform::auth {

// The local sign-in sheet: a plain dialog to pick an account seen before or
// type another (address, first and last name). Closing it cancels.
class AccountChooserDialog final : public AccountChooser {
 public:
  explicit AccountChooserDialog(QWidget* parent = nullptr) : m_parent(parent) {}

  async::Task<std::optional<ChosenAccount>> choose(QString providerId, QList<ChosenAccount> knownAccounts) override;

 private:
  QWidget* m_parent;
};

}  // namespace qv::platform::auth
