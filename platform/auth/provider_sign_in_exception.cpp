/*
 * Builds the exception for a failed provider sign-in, keeping its three parts beside the combined
 * what() text.
 */
#include "platform/auth/provider_sign_in_exception.h"

namespace qv::platform::auth {

// The base is initialised before the members, so the text is formatted while the strings are still
// whole, before they are moved from.
ProviderSignInException::ProviderSignInException(QString providerId, QString code, QString message)
    : std::runtime_error(QStringLiteral("[%1/%2] %3").arg(providerId, code, message).toStdString()),
      m_providerId(std::move(providerId)),
      m_code(std::move(code)),
      m_message(std::move(message)) {}

}  // namespace qv::platform::auth
