/*
 * Translates the reminder and digest choices to minutes and to display text, and minutes back to a
 * digest choice.
 */
#include "features/accounts/models/notification_preferences.h"

namespace qv::accounts {

int minutesOf(ReminderOffset offset) {
  switch (offset) {
    case ReminderOffset::oneWeek: return 10080;
    case ReminderOffset::oneDay: return 1440;
    case ReminderOffset::oneHour: return 60;
  }
  // Reached only by a value outside the enumeration; each named case has returned above.
  return 0;
}

QString labelOf(ReminderOffset offset) {
  switch (offset) {
    case ReminderOffset::oneWeek: return QStringLiteral("1 week");
    case ReminderOffset::oneDay: return QStringLiteral("1 day");
    case ReminderOffset::oneHour: return QStringLiteral("1 hour");
  }
  return {};
}

int minutesOf(ChatDigestInterval interval) {
  switch (interval) {
    case ChatDigestInterval::fifteenMinutes: return 15;
    case ChatDigestInterval::thirtyMinutes: return 30;
    case ChatDigestInterval::oneHour: return 60;
  }
  return 0;
}

QString labelOf(ChatDigestInterval interval) {
  switch (interval) {
    case ChatDigestInterval::fifteenMinutes: return QStringLiteral("15 min");
    case ChatDigestInterval::thirtyMinutes: return QStringLiteral("30 min");
    case ChatDigestInterval::oneHour: return QStringLiteral("1 hr");
  }
  return {};
}

// Compares with minutesOf for each interval, so the numbers live in one place. 30 gives
// thirtyMinutes; 45 matches nothing and gives none, the same result as no digest at all.
std::optional<ChatDigestInterval> digestIntervalOf(std::optional<int> minutes) {
  if (!minutes) return std::nullopt;
  for (ChatDigestInterval interval : core::enumValues<ChatDigestInterval>()) {
    if (minutesOf(interval) == *minutes) return interval;
  }
  return std::nullopt;
}

}  // namespace qv::accounts
