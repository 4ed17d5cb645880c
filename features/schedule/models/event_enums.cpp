/*
 * Gives the event enums their English labels. The EventType switch has no default, so compilers
 * that warn about unhandled enumerators can point out a new type without a label; a value outside
 * the enum yields an empty string.
 */
#include "features/schedule/models/event_enums.h"

namespace qv::schedule {

QString eventTypeLabel(EventType type) {
  switch (type) {
    case EventType::practice: return QStringLiteral("Practice");
    case EventType::game: return QStringLiteral("Game");
    case EventType::scrimmage: return QStringLiteral("Scrimmage");
    case EventType::pickup: return QStringLiteral("Pickup");
  }
  return {};
}

QString homeAwayLabel(HomeAway side) {
  return side == HomeAway::home ? QStringLiteral("Home") : QStringLiteral("Away");
}

QString jerseyShadeLabel(JerseyShade shade) {
  return shade == JerseyShade::light ? QStringLiteral("Light jerseys") : QStringLiteral("Dark jerseys");
}

}  // namespace qv::schedule
