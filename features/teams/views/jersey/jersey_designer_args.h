#pragma once

#include <optional>

#include "features/teams/models/jersey_design.h"
#include "features/teams/models/team_enums.h"

namespace qv::teams {

// What the jersey designer is opened with: the team's sport, its jersey
// (none for a new team) and whether it is a step of setting up the team.
struct JerseyDesignerArgs {
  TeamSport sport = TeamSport::other;
  std::optional<JerseyDesign> jersey;
  bool setUp = false;
};

}  // namespace qv::teams
