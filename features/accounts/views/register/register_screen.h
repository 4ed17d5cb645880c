#pragma once

#include <QPointer>
#include <optional>

#include "features/accounts/views/sign_in/auth_page_frame.h"
#include "platform/state/consumer_widget.h"

class QStackedLayout;

namespace qv::core::ui {
class PavButton;
class PavTextField;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::accounts {

class AgeGateView;
class PasswordVisibilityToggle;
class ProviderSignInButtons;

// "/register": full name, e-mail, password and birth year make an e-mail
// account; the Google button above makes one through the login controller,
// and while that new account owes its age the page shows the age gate.
// After a registration the redirect rules move the person on.
class RegisterScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit RegisterScreen(QWidget* parent = nullptr);

  core::ui::PavTextField* nameField() const { return m_name; }
  core::ui::PavTextField* emailField() const { return m_email; }
  core::ui::PavTextField* passwordField() const { return m_password; }
  core::ui::PavTextField* birthYearField() const { return m_birthYear; }
  core::ui::PavButton* submitButton() const { return m_submit; }
  // Why the button waits, once the form is begun.
  core::ui::ThemedText* refusalLine() const { return m_refusal; }
  PasswordVisibilityToggle* passwordToggle() const { return m_toggle; }
  AuthPageFrame* formFrame() const { return m_formFrame; }
  AuthPageFrame* ageGateFrame() const { return m_ageGateFrame; }  // null unless the age gate shows
  AgeGateView* ageGate() const;

 protected:
  void render() override;

 private:
  QWidget* form();
  std::optional<QString> refusal() const;
  bool canSubmit() const;
  void submit();
  void refresh();
  void setPasswordHidden(bool hidden);
  void showAgeGate(bool shown);
  void back(bool keepQuery);
  void logIn();

  core::ui::PavTextField* m_name;
  core::ui::PavTextField* m_email;
  core::ui::PavTextField* m_password;
  core::ui::PavTextField* m_birthYear;
  PasswordVisibilityToggle* m_toggle;
  core::ui::PavButton* m_submit;
  core::ui::ThemedText* m_refusal = nullptr;
  AuthPageFrame* m_formFrame;
  QPointer<AuthPageFrame> m_ageGateFrame;
  QStackedLayout* m_pages;
  bool m_loading = false;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

}  // namespace qv::accounts
