#pragma once

#include <QUrl>

#include "platform/auth/auth_action_mailer.h"

namespace qv::backend {

namespace mail {
class Outbox;
}

// The mails of the auth service's e-mail actions, written to the outbox.
// Each link opens the account action page with its one-time code (and a
// reset's continue URL).
class OutboxActionMailer final : public platform::auth::AuthActionMailer {
 public:
  OutboxActionMailer(mail::Outbox& outbox, QUrl actionPage);

  void sendPasswordReset(const QString& email, const QString& code, const std::optional<QString>& continueUrl) override;
  void sendEmailChangeConfirmation(const QString& newEmail, const QString& code) override;

 private:
  QString link(const QString& mode, const QString& code, const std::optional<QString>& continueUrl = {}) const;

  mail::Outbox& m_outbox;
  QUrl m_actionPage;
};

}  // namespace qv::backend
