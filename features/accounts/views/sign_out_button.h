#pragma once

#include <QString>
#include <optional>

#include "features/accounts/models/account_setup.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::accounts {

// The confirmation's text: about e-mail and password for a password account,
// about signing back in the same way for any other.
QString signOutConfirmationText(const QList<SignInMethod>& methods);

// "Sign out", full width: asks first, then signs out with the clean-up.
// While signing out it reads "Signing out…" and does nothing; a failure is
// shown through the error path.
class SignOutButton : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit SignOutButton(QWidget* parent = nullptr);

  core::ui::PavButton* button() const { return m_button; }

 protected:
  void render() override;

 private:
  void confirmAndSignOut();

  core::ui::PavButton* m_button;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

}  // namespace qv::accounts
