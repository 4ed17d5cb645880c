#pragma once

#include "features/schedule/models/lineup_template.h"
#include "features/teams/models/team_enums.h"

namespace qv::schedule {

// The sport's template, built once and shared for the program's life.
// Volleyball in the four format gets the four-a-side court, any other
// format the six-a-side one.
const LineupTemplate& lineupTemplateFor(teams::TeamSport sport, teams::VolleyballFormat format);

}  // namespace qv::schedule
