/*
 * Saves the notification preferences of the signed-in user and works out the list that a reminder
 * tap leads to. A save reads the uid and builds its write first, then runs it as the controller's
 * action, so that its progress and failure show in the provider's state.
 */
#include "app/push/settings/notification_preferences_controller.h"

#include "core/backend/backend_providers.h"
#include "features/accounts/models/firestore_user.h"
#include "features/accounts/state/auth_state_providers.h"
#include "platform/docdb/database.h"

namespace qv::app {

namespace docdb = platform::docdb;

QList<int> toggledOffset(QList<int> offsets, int minutes) {
  // With {10080, 1440, 60}, tapping 1440 gives {10080, 60}, and tapping it again gives {10080, 60,
  // 1440}.
  if (offsets.contains(minutes)) {
    offsets.removeAll(minutes);
  } else {
    offsets.append(minutes);
  }
  return offsets;
}

platform::async::Task<> NotificationPreferencesController::savePreferences(
    accounts::NotificationPreferences preferences) {
  const std::optional<QString> uid = ref().read(accounts::currentUidProvider);
  if (!uid) co_return;
  const docdb::DocumentReference user = ref().read(core::firebaseFirestoreProvider)->doc(accounts::userPath(*uid));
  docdb::Map fields;
  fields.insert_or_assign(QStringLiteral("notificationPreferences"), core::records::toData(preferences));
  std::function<platform::async::Task<>()> saving = [user, fields] {
    // Naming the field in the merge replaces the whole preferences map and leaves the document's
    // other fields, such as the display name, alone.
    return user.set(fields, docdb::SetOptions::mergeOnly({docdb::FieldPath("notificationPreferences")}));
  };
  co_await runAction(*this, std::move(saving));
}

const platform::state::NotifierProvider<NotificationPreferencesController> notificationPreferencesProvider(
    "notificationPreferencesProvider");

}  // namespace qv::app
