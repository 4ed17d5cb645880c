#include "core/errors/snackbar_service.h"

#include "core/errors/snackbar_messenger.h"

namespace qv::core {

void SnackbarMessagingService::showSnackbarMessage(const QWidget* context, const SnackbarMessage& message) const {
  if (SnackbarMessenger* messenger = SnackbarMessenger::of(context)) messenger->show(message);
}

}  // namespace qv::core
