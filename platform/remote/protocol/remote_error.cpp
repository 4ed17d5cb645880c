/*
 * Builds errors for the connection, composing the `what()` text once, at construction.
 */
#include "platform/remote/protocol/remote_error.h"

namespace qv::platform::remote {

// `m_what` reads the members because the parameters are moved from by then, so it must stay
// declared last. Gives "remote/unavailable: Couldn't reach...", for example.
RemoteError::RemoteError(QString domain, QString code, QString message)
    : m_domain(std::move(domain)),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_what((m_domain + QLatin1Char('/') + m_code + QStringLiteral(": ") + m_message).toUtf8()) {}

RemoteError RemoteError::unavailable() {
  return RemoteError(kRemoteDomain, QStringLiteral("unavailable"),
                     QStringLiteral("Couldn't reach the server. Check your connection and try again."));
}

RemoteError RemoteError::malformed(const QString& what) {
  return RemoteError(kRemoteDomain, QStringLiteral("invalid-argument"), QStringLiteral("Malformed frame: ") + what);
}

}  // namespace qv::platform::remote
