#pragma once

#include "backend/core/server_install.h"

namespace qv::backend::accounts {

// The accounts' server side: the callables "sendPasswordReset" and
// "deleteAccount" and the access rules of users/{uid}.
void installAccountsServer(ServerInstall& install);

}  // namespace qv::backend::accounts
