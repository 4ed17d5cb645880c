#pragma once

#include <QString>

#include "features/teams/models/team_enums.h"

namespace qv::teams {

// "Soccer", "Field hockey", "Flag football", ...
QString sportLabel(TeamSport sport);

}  // namespace qv::teams
