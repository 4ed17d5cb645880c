#pragma once

#include <QList>

#include "features/accounts/models/notification_preferences.h"
#include "platform/async/task.h"
#include "platform/state/notifier.h"

namespace qv::app {

// A reminder pill's tap: the minutes taken out when listed, else added at the
// end (taps keep their order; the list may become empty).
QList<int> toggledOffset(QList<int> offsets, int minutes);

// Saving the signed-in user's notification preferences.
class NotificationPreferencesController : public platform::state::ActionController {
 public:
  // Replaces the user document's notificationPreferences as a whole and
  // nothing else (creating the document when missing); nothing while
  // signed out. A failure becomes the error state.
  platform::async::Task<> savePreferences(accounts::NotificationPreferences preferences);
};
extern const platform::state::NotifierProvider<NotificationPreferencesController> notificationPreferencesProvider;

}  // namespace qv::app
