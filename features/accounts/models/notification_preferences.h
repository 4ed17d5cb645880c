#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/records/record.h"

namespace qv::accounts {

// When a reminder goes out before its event, poll or payment.
QV_ENUM(ReminderOffset, oneWeek, oneDay, oneHour);
int minutesOf(ReminderOffset offset);    // 10080, 1440, 60
QString labelOf(ReminderOffset offset);  // "1 week", "1 day", "1 hour"

// How often chat pushes are gathered into one; no digest has no value ("Off").
QV_ENUM(ChatDigestInterval, fifteenMinutes, thirtyMinutes, oneHour);
int minutesOf(ChatDigestInterval interval);    // 15, 30, 60
QString labelOf(ChatDigestInterval interval);  // "15 min", "30 min", "1 hr"
std::optional<ChatDigestInterval> digestIntervalOf(std::optional<int> minutes);

inline const QList<int> kDefaultReminderOffsets{10080, 1440, 60};

// Which pushes a user receives and when reminders come; the map field
// `notificationPreferences` of the user document.
struct NotificationPreferences {
  bool chatEnabled = true;
  std::optional<int> chatDigestMinutes;
  bool pollsEnabled = true;
  QList<int> pollReminderOffsetMinutes = kDefaultReminderOffsets;
  bool paymentsEnabled = true;
  bool eventsEnabled = true;
  QList<int> eventReminderOffsetMinutes = kDefaultReminderOffsets;
  bool orgAnnouncementsEnabled = true;

  QV_RECORD(NotificationPreferences, QV_F(chatEnabled).orDefault(), QV_F(chatDigestMinutes),
            QV_F(pollsEnabled).orDefault(), QV_F(pollReminderOffsetMinutes).orDefault(),
            QV_F(paymentsEnabled).orDefault(), QV_F(eventsEnabled).orDefault(),
            QV_F(eventReminderOffsetMinutes).orDefault(), QV_F(orgAnnouncementsEnabled).orDefault())
};

}  // namespace qv::accounts
