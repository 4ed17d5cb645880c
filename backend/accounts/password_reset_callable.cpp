#include "backend/accounts/password_reset_callable.h"

#include "backend/core/request_fields.h"
#include "features/accounts/models/reset_redirect.h"
#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::accounts {

namespace {

using platform::functions::FunctionsException;

void checkRedirect(const QVariantMap& data) {
  const auto redirect = data.constFind(QStringLiteral("redirect"));
  if (redirect == data.constEnd()) return;
  if (redirect->typeId() != QMetaType::QString || !qv::accounts::sanitizeResetRedirect(redirect->toString())) {
    throw FunctionsException(QStringLiteral("invalid-argument"),
                             QStringLiteral("The return location must be a path inside the app."));
  }
}

}  // namespace

platform::async::Task<QVariantMap> sendPasswordReset(platform::auth::Auth& auth, CallableRequest request) {
  const QString email = requireString(request.data, QStringLiteral("email"));
  checkRedirect(request.data);
  try {
    co_await auth.sendPasswordResetEmail(email);
  } catch (const platform::auth::AuthException& error) {
    if (error.code() != QLatin1String("invalid-email")) throw;
    throw FunctionsException(QStringLiteral("invalid-argument"),
                             QStringLiteral("That doesn't look like an email address."));
  }
  co_return QVariantMap{};
}

}  // namespace qv::backend::accounts
