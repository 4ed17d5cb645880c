/*
 * Turns account, roster and package data into the short texts shown on the settings rows, with a
 * defined answer for missing data.
 */
#include "features/accounts/views/settings_hub/hub_values.h"

#include <QStringList>

namespace qv::accounts {

QString notificationsValue(const std::optional<FirestoreUser>& user) {
  const NotificationPreferences preferences =
      user && user->notificationPreferences ? *user->notificationPreferences : NotificationPreferences();
  // Each flag counts as 0 or 1, so chat and polls on with the others off gives "2 on".
  const int on = int(preferences.chatEnabled) + int(preferences.eventsEnabled) + int(preferences.pollsEnabled) +
                 int(preferences.paymentsEnabled);
  return QString::number(on) + QStringLiteral(" on");
}

QString blockedValue(const std::optional<FirestoreUser>& user) {
  const qsizetype count = user ? user->blockedUids.size() : 0;
  return count == 0 ? QStringLiteral("None") : QString::number(count);
}

QString teamProfileValue(const std::vector<teams::RosterEntry>& roster, const QString& uid) {
  for (const teams::RosterEntry& entry : roster) {
    // The first entry with the uid decides. With number 7 and an empty position it gives "#7";
    // with neither it gives an empty text, as does a roster without the uid.
    if (entry.uid != uid) continue;
    QStringList parts;
    if (entry.jerseyNumber) parts << QStringLiteral("#") + QString::number(*entry.jerseyNumber);
    if (entry.position && !entry.position->isEmpty()) parts << *entry.position;
    return parts.join(QStringLiteral(" · "));
  }
  return {};
}

std::optional<QString> hubVersionText(const std::optional<platform::device::PackageInfo>& package) {
  if (!package) return std::nullopt;
  // Version 1.4.0 without a build number stays "1.4.0", with no empty brackets.
  if (package->buildNumber.isEmpty()) return package->version;
  return package->version + QStringLiteral(" (") + package->buildNumber + QStringLiteral(")");
}

}  // namespace qv::accounts
