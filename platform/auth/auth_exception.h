#pragma once

#include <QString>
#include <stdexcept>

namespace qv::platform::auth {

// The one failure of the auth service: a stable code such as "invalid-credential"
// or "requires-recent-login" (the error path maps codes to sentences) and a
// message for logs.
class AuthException : public std::runtime_error {
 public:
  AuthException(QString code, QString message);

  const QString& code() const { return m_code; }
  const QString& message() const { return m_message; }

 private:
  QString m_code;
  QString m_message;
};

}  // namespace qv::platform::auth
