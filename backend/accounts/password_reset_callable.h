#pragma once

#include "backend/core/callable_request.h"
#include "platform/async/task.h"

namespace qv::platform::auth {
class Auth;
}

namespace qv::backend::accounts {

class ResetMailLimit;

// "sendPasswordReset" {email, redirect?}: mails a reset link to the address
// when it has an account, and answers the same either way, so the answer
// tells nobody which addresses have accounts. Signed out callers are
// welcome (they forgot their password). A `redirect` must be an in-app
// location; anything else is "invalid-argument". The mail's link leads back
// to it through the login page. Past the address's limit of mails nothing is
// sent, with the same answer.
platform::async::Task<QVariantMap> sendPasswordReset(platform::auth::Auth& auth, ResetMailLimit& limit,
                                                     CallableRequest request);

}  // namespace qv::backend::accounts
