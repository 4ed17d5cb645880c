/*
 * Normalizes an address before checking it, so surrounding spaces and capitals never cause a
 * refusal.
 */
#include "platform/auth/email_address.h"

#include <QRegularExpression>

#include "platform/auth/auth_exception.h"

namespace qv::platform::auth {

QString normalizedEmail(const QString& email) {
  static const QRegularExpression shape(QStringLiteral(R"(^[^\s@]+@[^\s@.]+(\.[^\s@.]+)+$)"));
  const QString trimmed = email.trimmed().toLower();
  if (trimmed.size() > 254 || !shape.match(trimmed).hasMatch()) {
    throw AuthException(QStringLiteral("invalid-email"), QStringLiteral("The e-mail address is badly formatted."));
  }
  return trimmed;
}

}  // namespace qv::platform::auth
