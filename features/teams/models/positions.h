#pragma once

#include <QStringList>

#include "features/teams/models/team_enums.h"

namespace qv::teams {

// The positions offered for a sport, in order. Empty for pickleball and
// tennis (no position at all) and for other (a free-text position).
// Positions compare exactly, case included.
const QStringList& positionsForSport(TeamSport sport);

// Pickleball and tennis: a player has no position and no jersey number.
bool sportHasNoPositions(TeamSport sport);

}  // namespace qv::teams
