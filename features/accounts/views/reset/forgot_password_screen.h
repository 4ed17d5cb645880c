#pragma once

#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::accounts {

class AuthPageFrame;
class ResetLinkSentNotice;

// "/login/forgot-password": asks the server for a reset link for the address
// (with the sanitised return location, when the page has one). After the
// first link went out a notice names the address; it stays for the life of
// the page, a later link replacing the address and a failure leaving it.
class ForgotPasswordScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit ForgotPasswordScreen(QWidget* parent = nullptr);

  core::ui::PavTextField* emailField() const { return m_email; }
  core::ui::PavButton* sendButton() const { return m_send; }
  ResetLinkSentNotice* notice() const { return m_notice; }  // null until a link went out
  AuthPageFrame* frame() const { return m_frame; }

 protected:
  void render() override;

 private:
  std::optional<QString> redirect() const;
  bool canSend() const;
  void send();
  void refresh();
  void stateChanged(bool wasLoading, const platform::state::AsyncValue<platform::state::Empty>& next);
  void back();

  core::ui::PavTextField* m_email;
  core::ui::PavButton* m_send;
  ResetLinkSentNotice* m_notice = nullptr;
  QWidget* m_noticeSlot;
  AuthPageFrame* m_frame;
  bool m_loading = false;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<platform::state::Empty>>> m_states;
};

}  // namespace qv::accounts
