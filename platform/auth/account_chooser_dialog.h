#pragma once

#include <QString>
#include <optional>

#include "platform/auth/identity_stand_in.h"

class QWidget;

namespace qv::platform::auth {

// The local sign-in sheet: a plain dialog to pick an account seen before or
// type another (address, first and last name). Closing it cancels. Google
// sign-in needs the app's client identifier first (start-up gives it); until
// then a Google sign-in fails with "not-initialized".
class AccountChooserDialog final : public AccountChooser {
 public:
  explicit AccountChooserDialog(QWidget* parent = nullptr) : m_parent(parent) {}

  void initialize(QString googleClientId) { m_googleClientId = std::move(googleClientId); }
  const std::optional<QString>& googleClientId() const { return m_googleClientId; }

  async::Task<std::optional<ChosenAccount>> choose(QString providerId, QList<ChosenAccount> knownAccounts) override;

 private:
  QWidget* m_parent;
  std::optional<QString> m_googleClientId;
};

}  // namespace qv::platform::auth
