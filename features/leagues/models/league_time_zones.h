#pragma once

#include <QString>
#include <vector>

namespace qv::leagues {

struct LeagueTimeZone {
  QString id;  // IANA id
  QString label;
};

// The time zones a league can choose, in the order they are offered.
const std::vector<LeagueTimeZone>& leagueTimeZones();

// The label of the offered zone with exactly this id; any other id is
// shown as it is.
QString timeZoneLabelOf(const QString& id);

}  // namespace qv::leagues
