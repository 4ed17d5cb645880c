/*
 * Converts between clock times and the millisecond counts in account records, builds a user from
 * such a record, and checks new passwords against the limits in Auth.
 */
#include "platform/auth/account_conversions.h"

#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"

namespace qv::platform::auth {

using std::chrono::system_clock;

// Cuts off anything below a millisecond, so a time sent through both functions can come back
// slightly changed.
qint64 msSinceEpoch(system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

system_clock::time_point fromMsSinceEpoch(qint64 ms) { return system_clock::time_point(std::chrono::milliseconds(ms)); }

// The password hash is not passed on to the user. Provider links keep the record's order.
AuthUser userOfAccount(const AccountRecord& account) {
  AuthUser user{account.uid,
                account.email,
                account.displayName,
                account.photoUrl,
                account.anonymous,
                account.emailVerified,
                {},
                {fromMsSinceEpoch(account.createdAtMs), fromMsSinceEpoch(account.lastSignInAtMs)}};
  for (const ProviderLink& link : account.providers) {
    user.providerData.append({link.providerId, link.providerUid, link.email, link.displayName});
  }
  return user;
}

// The first check that fails decides the code; a password that is too long gives
// "invalid-password".
void checkNewPassword(const QString& password) {
  if (password.isEmpty())
    throw AuthException(QStringLiteral("missing-password"), QStringLiteral("No password was given."));
  if (password.toUtf8().size() > Auth::kMaxPasswordBytes) {
    throw AuthException(QStringLiteral("invalid-password"),
                        QStringLiteral("The password may be at most %1 bytes long.").arg(Auth::kMaxPasswordBytes));
  }
  // Counts code points, while the upper limit counts UTF-8 bytes: "é" is one character here but
  // two bytes there.
  if (password.toUcs4().size() < Auth::kMinPasswordLength) {
    throw AuthException(
        QStringLiteral("weak-password"),
        QStringLiteral("The password must be at least %1 characters long.").arg(Auth::kMinPasswordLength));
  }
}

}  // namespace qv::platform::auth
