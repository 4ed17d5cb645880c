/*
 * Passes a return target on unchanged or drops it whole, and wraps a passing one as a query
 * parameter.
 */
#include "features/accounts/models/reset_redirect.h"

namespace qv::accounts {

std::optional<QString> sanitizeResetRedirect(const std::optional<QString>& value) {
  // An empty string fails the first slash test; "//x" would pass it and needs its own.
  if (!value || !value->startsWith(u'/') || value->startsWith(QStringLiteral("//")) || value->contains(u'\\')) {
    return std::nullopt;
  }
  return value;
}

QList<std::pair<QString, QString>> redirectQueryFor(const std::optional<QString>& value) {
  const std::optional<QString> redirect = sanitizeResetRedirect(value);
  if (!redirect) return {};
  return {{QStringLiteral("redirect"), *redirect}};
}

}  // namespace qv::accounts
