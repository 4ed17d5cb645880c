/*
 * Answers a request for a password reset mail. The address and the optional return location are
 * checked first, then the limiter decides whether the auth service is asked to send. A held back
 * mail and a sent one both end in the same empty map, and only malformed input gets an error of
 * its own.
 */
#include "backend/accounts/password_reset_callable.h"

#include <QUrl>
#include <QUrlQuery>

#include "backend/accounts/reset_mail_limit.h"
#include "backend/core/request_fields.h"
#include "config/build_settings.h"
#include "features/accounts/models/reset_redirect.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/auth/email_address.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::accounts {

namespace {

using platform::functions::FunctionsException;

// The app's login page with the return location, for the reset page to lead to.
std::optional<QString> continueUrlFor(const QVariantMap& data) {
  const auto redirect = data.constFind(QStringLiteral("redirect"));
  if (redirect == data.constEnd()) return std::nullopt;
  // A redirect that is present but not a string is refused like an unusable path; only leaving the
  // key out means no return location.
  const std::optional<QString> location = redirect->typeId() == QMetaType::QString
                                              ? qv::accounts::sanitizeResetRedirect(redirect->toString())
                                              : std::nullopt;
  if (!location) {
    throw FunctionsException(QStringLiteral("invalid-argument"),
                             QStringLiteral("The return location must be a path inside the app."));
  }
  QUrl login;
  login.setScheme(QStringLiteral("https"));
  login.setHost(QString::fromUtf8(build::kWebAppHost));
  login.setPath(QStringLiteral("/login"));
  QUrlQuery query;
  // The location is encoded before it joins the query, so an & or = inside it stays part of this
  // one value and does not start another parameter.
  query.addQueryItem(QStringLiteral("redirect"), QString::fromUtf8(QUrl::toPercentEncoding(*location)));
  login.setQuery(query);
  return login.toString(QUrl::FullyEncoded);
}

}  // namespace

platform::async::Task<QVariantMap> sendPasswordReset(platform::auth::Auth& auth, ResetMailLimit& limit,
                                                     CallableRequest request) {
  const QString email = requireString(request.data, QStringLiteral("email"));
  const std::optional<QString> continueUrl = continueUrlFor(request.data);
  try {
    // The limit counts the normalised address, so spellings that normalise alike share one
    // allowance, while the mail goes to the address as typed.
    if (limit.take(platform::auth::normalizedEmail(email))) co_await auth.sendPasswordResetEmail(email, continueUrl);
  } catch (const platform::auth::AuthException& error) {
    // Only a malformed address becomes the caller's error; other auth failures pass on unchanged.
    if (error.code() != QLatin1String("invalid-email")) throw;
    throw FunctionsException(QStringLiteral("invalid-argument"),
                             QStringLiteral("That doesn't look like an email address."));
  }
  co_return QVariantMap{};
}

}  // namespace qv::backend::accounts
