/*
 * Builds the text of what() before code and message are moved into the members: code
 * "weak-password" gives "[auth/weak-password] " and the message.
 */
#include "platform/auth/auth_exception.h"

namespace qv::platform::auth {

AuthException::AuthException(QString code, QString message)
    : std::runtime_error(QStringLiteral("[auth/%1] %2").arg(code, message).toStdString()),
      m_code(std::move(code)),
      m_message(std::move(message)) {}

}  // namespace qv::platform::auth
