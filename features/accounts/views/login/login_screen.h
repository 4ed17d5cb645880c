#pragma once

#include <QPointer>
#include <optional>

#include "features/accounts/views/sign_in/auth_page_frame.h"
#include "platform/state/consumer_widget.h"

class QStackedLayout;

namespace qv::core::ui {
class PavButton;
class PavTextButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::accounts {

class AgeGateView;
class PasswordVisibilityToggle;

// "/login": e-mail and password, or Google; links to the password reset and
// to registration, and in the local environment the guest and seeded-account
// shortcuts. It never navigates after a sign-in: the redirect rules move a
// signed-in person on. While a new Google account owes its age the page
// shows the age gate instead of its form, which keeps its text meanwhile.
class LoginScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit LoginScreen(QWidget* parent = nullptr);

  core::ui::PavTextField* emailField() const { return m_email; }
  core::ui::PavTextField* passwordField() const { return m_password; }
  PasswordVisibilityToggle* passwordToggle() const { return m_toggle; }
  core::ui::PavButton* submitButton() const { return m_submit; }
  core::ui::PavTextButton* forgotButton() const { return m_forgot; }
  core::ui::PavTextButton* guestButton() const { return m_guest; }  // null outside local
  core::ui::PavTextButton* debugButton() const { return m_debug; }  // null outside local
  AuthPageFrame* formFrame() const { return m_formFrame; }
  AuthPageFrame* ageGateFrame() const { return m_ageGateFrame; }  // null unless the age gate shows

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* form();
  QWidget* shortcuts();
  bool canSubmit() const;
  void submit();
  void refresh();
  void showWideHeading();
  void setPasswordHidden(bool hidden);
  void showAgeGate(bool shown);
  void forgotPassword();
  void createAccount();
  void backToWelcome();
  void openDebugSheet();

  core::ui::PavTextField* m_email;
  core::ui::PavTextField* m_password;
  PasswordVisibilityToggle* m_toggle;
  core::ui::PavButton* m_submit;
  core::ui::PavTextButton* m_forgot;
  core::ui::PavTextButton* m_guest = nullptr;
  core::ui::PavTextButton* m_debug = nullptr;
  QWidget* m_wideHeading = nullptr;
  QWidget* m_narrowHeading = nullptr;
  AuthPageFrame* m_formFrame = nullptr;
  QPointer<AuthPageFrame> m_ageGateFrame;
  QStackedLayout* m_pages;
  bool m_busy = false;
  bool m_built = false;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_errors;
};

}  // namespace qv::accounts
