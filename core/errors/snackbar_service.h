#pragma once

#include "core/errors/snackbar_message.h"
#include "platform/state/providers.h"

class QWidget;

namespace qv::core {

// Shows snackbars on the window that holds a widget (its SnackbarMessenger).
class SnackbarMessagingService {
 public:
  // Queues the message; a window without a messenger shows nothing.
  void showSnackbarMessage(const QWidget* context, const SnackbarMessage& message) const;
};

extern const platform::state::Provider<SnackbarMessagingService> snackbarMessagingServiceProvider;

template <class Reader>
void showSnackbar(Reader& ref, const QWidget* context, const SnackbarMessage& message) {
  ref.read(snackbarMessagingServiceProvider).showSnackbarMessage(context, message);
}

}  // namespace qv::core
