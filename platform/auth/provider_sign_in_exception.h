#pragma once

#include <QString>
#include <stdexcept>

namespace qv::platform::auth {

// A Google or Apple sign-in that did not finish for a reason other than the
// person cancelling it (a cancellation stays the AuthException
// "popup-closed-by-user"). Its own kind, so the error path can say which
// sign-in failed; the code and message are for logs.
class ProviderSignInException : public std::runtime_error {
 public:
  ProviderSignInException(QString providerId, QString code, QString message);

  // "google.com" or "apple.com".
  const QString& providerId() const { return m_providerId; }
  const QString& code() const { return m_code; }
  const QString& message() const { return m_message; }

 private:
  QString m_providerId;
  QString m_code;
  QString m_message;
};

}  // namespace qv::platform::auth
