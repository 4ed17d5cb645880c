#pragma once

#include "backend/core/server_install.h"

namespace qv::backend::dues {

// The dues' server side: the callables createPaymentRequest,
// sendPaymentReminder and sendBalanceReminders, the access rules of the
// payment requests and payments, and the keeper of the requests' aggregates.
void installDuesServer(ServerInstall& install);

}  // namespace qv::backend::dues
