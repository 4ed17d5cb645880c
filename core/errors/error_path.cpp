/*
 * Turns a caught failure into a log entry, a crash report and a snackbar. reportError drops
 * cancelled sign-ins, picks one sentence and uses it for all three outputs, starting the crash
 * report as a background task. showErrorToUser serves held error states and only logs a warning
 * and shows the snackbar. The helpers sort failures by rethrowing the exception pointer and
 * catching by type, so both entry points need a pointer that holds an exception.
 */
#include "core/errors/error_path.h"

#include "core/log/error_kind.h"
#include "core/log/secret_redaction.h"
#include "core/records/record_errors.h"
#include "platform/async/task.h"
#include "platform/crash/crash_reporter.h"
#include "platform/functions/functions_exception.h"

namespace qv::core {

namespace {

std::optional<QString> callableErrorCode(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::functions::FunctionsException& e) {
    return e.code();
  } catch (...) {
    return std::nullopt;
  }
}

// A feature's own sentence outranks the sentence a screen passes for the
// failures it cannot tell apart.
std::optional<QString> featureSentence(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const UserError& e) {
    // A UserError with an empty sentence counts as having none, so the caller's fallback still
    // applies.
    if (!e.message().isEmpty()) return e.message();
  } catch (...) {
  }
  return std::nullopt;
}

// The strings are taken by value because the coroutine can outlive its caller's locals; the
// reporter is held by reference and must outlive the task.
platform::async::Task<> recordQuietly(platform::crash::CrashReporter& crash, QString error, QString stack,
                                      QString reason) {
  try {
    co_await crash.recordError(std::move(error), std::move(stack), std::move(reason));
  } catch (...) {
    // Crash reporting failures never reach the user.
  }
}

}  // namespace

void reportError(const ErrorPathServices& services, const QPointer<QWidget>& context, std::exception_ptr error,
                 const QString& stackTrace, const std::optional<QString>& message) {
  try {
    if (isSignInCancelled(error)) return;
    const QString text = featureSentence(error).value_or(message ? *message : authErrorMessage(error));
    services.logger.logError(text, error, stackTrace);
    // Set before the report starts, so that the report can carry the key.
    if (const auto code = callableErrorCode(error))
      services.crash.setCustomKey(QStringLiteral("functionsErrorCode"), *code);
    const QString stack = stackTrace.isEmpty() ? platform::state::captureStackTrace() : stackTrace;
    platform::async::spawn(
        recordQuietly(services.crash, redactSecrets(describeError(error)), redactSecrets(stack), redactSecrets(text)),
        QStringLiteral("crash report"));
    // Checked only after logging and recording, so a failure whose screen has closed is still
    // kept.
    if (!context) return;
    services.snackbar.showSnackbarMessage(context.data(), errorSnackbarMessage(text));
  } catch (...) {
    // The error path is the last stop: it must not throw into its caller.
  }
}

void showErrorToUser(const ErrorPathServices& services, const platform::state::AsyncError* error, bool refreshing,
                     const QWidget* context) {
  // A refreshing value still holds its old error, which would otherwise be shown a second time.
  if (refreshing || !error || isSignInCancelled(error->exception)) return;
  services.logger.logWarning(QStringLiteral("Showing error to user"), error->exception, error->stackTrace);
  services.snackbar.showSnackbarMessage(context, errorSnackbarMessage(authErrorMessage(error->exception)));
}

}  // namespace qv::core
