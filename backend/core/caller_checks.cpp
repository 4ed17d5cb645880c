/*
 * Refuses a request without a caller by throwing, and otherwise returns a reference into the
 * request, which must outlive it.
 */
#include "backend/core/caller_checks.h"

#include "platform/functions/functions_exception.h"

namespace qv::backend {

const CallerIdentity& requireSignedIn(const CallableRequest& request) {
  if (!request.auth) {
    throw platform::functions::FunctionsException(QStringLiteral("unauthenticated"),
                                                  QStringLiteral("Sign in to continue."));
  }
  return *request.auth;
}

}  // namespace qv::backend
