#pragma once

#include "backend/core/callable_request.h"

namespace qv::backend {

// The caller of a request that needs one; FunctionsException
// "unauthenticated" when signed out.
const CallerIdentity& requireSignedIn(const CallableRequest& request);

}  // namespace qv::backend
