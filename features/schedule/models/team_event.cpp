/*
 * Joins an event's type with its side and jersey, where set, into one tag line in capitals.
 */
#include "features/schedule/models/team_event.h"

#include <QStringList>

namespace qv::schedule {

QString eventTagLine(const TeamEvent& event) {
  QStringList parts{eventTypeLabel(event.type)};
  if (event.homeAway) parts << homeAwayLabel(*event.homeAway);
  if (event.jersey) parts << jerseyShadeLabel(*event.jersey);
  return parts.join(QStringLiteral(" · ")).toUpper();
}

}  // namespace qv::schedule
