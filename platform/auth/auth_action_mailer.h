#pragma once

#include <QString>

namespace qv::platform::auth {

// Delivers the one-time codes of e-mail actions; the backend turns each into
// a mail with a link.
class AuthActionMailer {
 public:
  virtual ~AuthActionMailer() = default;
  virtual void sendPasswordReset(const QString& email, const QString& code) = 0;
  virtual void sendEmailChangeConfirmation(const QString& newEmail, const QString& code) = 0;
};

}  // namespace qv::platform::auth
