#pragma once

#include <QString>
#include <chrono>

#include "platform/auth/account_store.h"
#include "platform/auth/auth_user.h"

namespace qv::platform::auth {

// The kinds of one-time e-mail action codes.
inline const QString kResetPasswordAction = QStringLiteral("resetPassword");
inline const QString kChangeEmailAction = QStringLiteral("verifyAndChangeEmail");

// Shared by the app's own sign-in and the server's sign-ins for apps.
qint64 msSinceEpoch(std::chrono::system_clock::time_point time);
std::chrono::system_clock::time_point fromMsSinceEpoch(qint64 ms);
AuthUser userOfAccount(const AccountRecord& account);
// Throws "missing-password" or "weak-password".
void checkNewPassword(const QString& password);

}  // namespace qv::platform::auth
