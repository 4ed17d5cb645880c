#pragma once

#include <QString>
#include <optional>

#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavTextField;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::accounts {

// Whether the sheet may send: an address with "@" and, for a password
// account, a current password.
bool canSendEmailChange(const QString& trimmedAddress, const QString& password, bool hasPassword);

// Asks for the new address (and the current password of a password
// account) and sends the confirmation link; then says where it went.
class ChangeEmailSheet : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit ChangeEmailSheet(bool hasPassword, QWidget* parent = nullptr);

  core::ui::PavTextField* emailField() const { return m_email; }
  core::ui::PavTextField* passwordField() const { return m_password; }  // null without a password method
  core::ui::PavButton* button() const { return m_button; }
  core::ui::ThemedText* message() const { return m_message; }
  const std::optional<QString>& sentTo() const { return m_sentTo; }

 protected:
  void render() override;

 private:
  bool canSend() const;
  void submit();
  void showSent();

  bool m_hasPassword;
  std::optional<QString> m_sentTo;
  core::ui::ThemedText* m_message;
  core::ui::PavTextField* m_email;
  core::ui::PavTextField* m_password = nullptr;
  core::ui::PavButton* m_button;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>>> m_outcome;
};

}  // namespace qv::accounts
