/*
 * Rethrows the stored exception so that the catch clauses can sort it by type; what none of the
 * three platform types matches becomes "other".
 */
#include "platform/testing/support/error_code.h"

#include "platform/auth/auth_exception.h"
#include "platform/docdb/error.h"
#include "platform/functions/functions_exception.h"

namespace qv::platform::testing {

QString errorCode(std::exception_ptr error) {
  try {
    // The pointer must hold an exception: rethrowing a null one is undefined.
    std::rethrow_exception(error);
  } catch (const docdb::DocDbError& e) {
    return e.codeName();
  } catch (const functions::FunctionsException& e) {
    return e.code();
  } catch (const auth::AuthException& e) {
    return e.code();
  } catch (...) {
    return QStringLiteral("other");
  }
}

}  // namespace qv::platform::testing
