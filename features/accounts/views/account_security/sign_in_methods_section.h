#pragma once

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavTextButton;
}

namespace qv::accounts {

// "Change email" for every account and "Change password" for accounts that
// sign in with a password; each opens its sheet.
class SignInMethodsSection : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit SignInMethodsSection(QWidget* parent = nullptr);

  core::ui::PavTextButton* changeEmailButton() const { return m_email; }
  core::ui::PavTextButton* changePasswordButton() const { return m_password; }  // hidden without a password

 protected:
  void render() override;

 private:
  void openEmailSheet();
  void openPasswordSheet();

  core::ui::PavTextButton* m_email;
  core::ui::PavTextButton* m_password;
};

}  // namespace qv::accounts
