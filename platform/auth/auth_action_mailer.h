#pragma once

#include <QString>
#include <optional>

namespace qv::platform::auth {

// Delivers the one-time codes of e-mail actions; the backend turns each into
// a mail with a link. A reset's continue URL is where its page leads once the
// password is changed.
class AuthActionMailer {
 public:
  virtual ~AuthActionMailer() = default;
  virtual void sendPasswordReset(const QString& email, const QString& code,
                                 const std::optional<QString>& continueUrl) = 0;
  virtual void sendEmailChangeConfirmation(const QString& newEmail, const QString& code) = 0;
};

}  // namespace qv::platform::auth
