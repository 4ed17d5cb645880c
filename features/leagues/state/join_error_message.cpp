/*
 * Turns the exception of a failed join into one sentence for the user. The error is rethrown to
 * find its type, known codes of a callable's failure pick a text, and whatever else was thrown
 * ends in the general one.
 */
#include "features/leagues/state/join_error_message.h"

#include "platform/functions/functions_exception.h"

namespace qv::leagues {

QString joinErrorMessage(const std::exception_ptr& error) {
  const QString fallback = QStringLiteral("That code couldn't be redeemed. Try again.");
  try {
    // The pointer must hold an exception, as rethrowing a null one is undefined.
    std::rethrow_exception(error);
  } catch (const platform::functions::FunctionsException& failure) {
    const QString& code = failure.code();
    if (code == QLatin1String("not-found")) return QStringLiteral("That code doesn't match an invite.");
    if (code == QLatin1String("deadline-exceeded"))
      return QStringLiteral("That invite has expired - ask for a new one.");
    if (code == QLatin1String("permission-denied") || code == QLatin1String("failed-precondition")) {
      // For these two codes the backend's own message is preferred, and the fixed text fills in
      // when it is empty.
      return failure.message().isEmpty() ? QStringLiteral("That invite is no longer valid.") : failure.message();
    }
  } catch (...) {
  }
  return fallback;
}

}  // namespace qv::leagues
