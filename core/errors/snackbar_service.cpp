/*
 * Passes a message to the messenger of the window that holds the given widget and drops it when
 * there is none, so callers need no check of their own.
 */
#include "core/errors/snackbar_service.h"

#include "core/errors/snackbar_messenger.h"

namespace qv::core {

void SnackbarMessagingService::showSnackbarMessage(const QWidget* context, const SnackbarMessage& message) const {
  if (SnackbarMessenger* messenger = SnackbarMessenger::of(context)) messenger->show(message);
}

const platform::state::Provider<SnackbarMessagingService> snackbarMessagingServiceProvider(
    "snackbarMessagingServiceProvider", [](platform::state::Ref&) { return SnackbarMessagingService(); });

}  // namespace qv::core
