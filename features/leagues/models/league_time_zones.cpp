/*
 * Holds the fixed list of time zones offered to leagues and turns an id into its display label by
 * scanning that list from the front.
 */
#include "features/leagues/models/league_time_zones.h"

namespace qv::leagues {

const std::vector<LeagueTimeZone>& leagueTimeZones() {
  // The list is built on the first call and lives until the program ends, so the returned
  // reference stays valid for callers.
  static const std::vector<LeagueTimeZone> zones{
      {QStringLiteral("America/St_Johns"), QStringLiteral("Newfoundland (NT)")},
      {QStringLiteral("America/Halifax"), QStringLiteral("Atlantic (AT)")},
      {QStringLiteral("America/New_York"), QStringLiteral("Eastern (ET)")},
      {QStringLiteral("America/Chicago"), QStringLiteral("Central (CT)")},
      {QStringLiteral("America/Denver"), QStringLiteral("Mountain (MT)")},
      {QStringLiteral("America/Phoenix"), QStringLiteral("Arizona (MST)")},
      {QStringLiteral("America/Los_Angeles"), QStringLiteral("Pacific (PT)")},
      {QStringLiteral("America/Anchorage"), QStringLiteral("Alaska (AKT)")},
      {QStringLiteral("Pacific/Honolulu"), QStringLiteral("Hawaii (HST)")},
      {QStringLiteral("UTC"), QStringLiteral("UTC")},
  };
  return zones;
}

QString timeZoneLabelOf(const QString& id) {
  for (const LeagueTimeZone& zone : leagueTimeZones()) {
    if (zone.id == id) return zone.label;
  }
  // An id outside the list still yields readable text, not an empty label.
  return id;
}

}  // namespace qv::leagues
