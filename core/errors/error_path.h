#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>

#include "core/errors/error_messages.h"
#include "core/errors/snackbar_service.h"
#include "core/services/logger_provider.h"
#include "core/services/service_providers.h"
#include "platform/state/async_value.h"

namespace qv::core {

// What the error path writes to and shows on, read from the container.
struct ErrorPathServices {
  AppLogger& logger;
  platform::crash::CrashReporter& crash;
  SnackbarMessagingService snackbar;
};

template <class Reader>
ErrorPathServices errorPathServices(Reader& ref) {
  return {readInAppLogger(ref), *ref.read(firebaseCrashlyticsProvider), ref.read(snackbarMessagingServiceProvider)};
}

// The report of a caught failure: nothing for a cancelled sign-in; else the
// sentence of a feature's own UserError, or else the caller's sentence, or
// else the mapped one goes to the log as an error, to a
// non-fatal crash report (with "functionsErrorCode" for a callable's error)
// and, while the screen is still there, to a red snackbar. Never throws.
void reportError(const ErrorPathServices& services, const QPointer<QWidget>& context, std::exception_ptr error,
                 const QString& stackTrace = {}, const std::optional<QString>& message = std::nullopt);

template <class Reader>
void reportError(Reader& ref, QWidget* context, std::exception_ptr error, const QString& stackTrace = {},
                 const std::optional<QString>& message = std::nullopt) {
  reportError(errorPathServices(ref), QPointer<QWidget>(context), std::move(error), stackTrace, message);
}

// For an action's state, each time it changes: shows a held error (not while
// refreshing, not for a cancelled sign-in) with a warning in the log.
void showErrorToUser(const ErrorPathServices& services, const platform::state::AsyncError* error, bool refreshing,
                     const QWidget* context);

template <class T, class Reader>
void showErrorToUser(const platform::state::AsyncValue<T>& value, const QWidget* context, Reader& ref) {
  if (value.isRefreshing() || !value.hasError()) return;
  showErrorToUser(errorPathServices(ref), value.error(), value.isRefreshing(), context);
}

}  // namespace qv::core
