#pragma once

#include <QString>
#include <stdexcept>

namespace qv::platform::messaging {

// "registration-token-not-registered" when no running installation holds
// the token a push was sent to; "invalid-argument" for an empty token.
class MessagingError : public std::runtime_error {
 public:
  MessagingError(QString code, const QString& message)
      : std::runtime_error(message.toStdString()), code_(std::move(code)) {}
  const QString& code() const { return code_; }

 private:
  QString code_;
};

}  // namespace qv::platform::messaging
