#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "features/accounts/models/account_setup.h"
#include "features/accounts/state/account_deletion_controller.h"

namespace qv::core::ui {
class PavButton;
class PavTextField;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::accounts {

// "Google", "Apple", or none for an account that confirms with its password.
std::optional<QString> reauthProviderLabel(SignInMethod method);

// What the dialog closes its sheet with, and back.
QVariant reauthResultValue(const ReauthResult& result);
std::optional<ReauthResult> reauthResultOf(const std::optional<QVariant>& value);

// "Confirm it's you": the password of a password account, or a word that the
// Google or Apple sign-in will ask again. Cancel closes it with no result.
class ReauthDialog : public QWidget {
  Q_OBJECT

 public:
  explicit ReauthDialog(SignInMethod method, QWidget* parent = nullptr);

  core::ui::ThemedText* message() const { return m_message; }
  core::ui::PavTextField* passwordField() const { return m_password; }  // null for Google and Apple
  core::ui::PavButton* cancelButton() const { return m_cancel; }
  core::ui::PavButton* continueButton() const { return m_continue; }

 private:
  void updateContinue();
  void finish(std::optional<QString> password);

  std::optional<QString> m_label;
  core::ui::ThemedText* m_message;
  core::ui::PavTextField* m_password = nullptr;
  core::ui::PavButton* m_cancel;
  core::ui::PavButton* m_continue;
};

// Opens the dialog over `context`; none when it was cancelled or dismissed.
platform::async::Task<std::optional<ReauthResult>> askToConfirmIdentity(QWidget* context, SignInMethod method);

}  // namespace qv::accounts
