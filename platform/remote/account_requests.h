#pragma once

#include <QCborMap>
#include <QString>
#include <optional>

#include "platform/async/task.h"
#include "platform/auth/id_tokens.h"
#include "platform/remote/protocol/frame.h"

namespace qv::platform::auth {
class Auth;
}

namespace qv::platform::remote {

// Whether `op` is one of the account operations ("auth.*").
bool isAccountRequest(const QString& op);
// Whether the operation hashes a password (sign-up and sign-in,
// re-authentication, new passwords).
bool hashesPassword(const QString& op);

// Runs an app's account operation on the server's accounts: sign-up,
// sign-in (by password or anonymously), token refresh, sign-out, the reset
// and e-mail change codes, and, for the signed-in `caller` (verified from
// the request's ID token; none fails "unauthenticated"), re-authentication,
// password, e-mail and display name changes, reload and deletion. Failures
// are the accounts' AuthException or RemoteError.
async::Task<QCborMap> performAccountRequest(auth::Auth& accounts, Request request,
                                            std::optional<auth::VerifiedIdToken> caller);

}  // namespace qv::platform::remote
