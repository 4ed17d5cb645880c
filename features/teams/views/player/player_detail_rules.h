#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/accounts/models/firestore_user.h"
#include "features/schedule/state/player_season_stats.h"
#include "features/teams/models/team_enums.h"
#include "features/teams/models/team_role.h"

namespace qv::teams {

// Whether a viewer in `viewer` may change the role of, or remove, a member
// in `member`: an admin anyone, a coach anyone but an admin.
bool canManageMember(TeamRole viewer, TeamRole member);
// The roles the player page's editor offers a viewer who may manage: an
// admin coach, admin, captain and player; a coach coach, captain and player.
QList<TeamRole> assignableRolesOnPlayerPage(TeamRole viewer);
// Every sport but pickleball and tennis has jersey numbers.
bool sportHasJerseyNumbers(TeamSport sport);

// The "Said in" and "Reply rate" figures: "1" with "/3", "67" with "%";
// "0" without a suffix and "-" without one when there are no past events.
struct PlayerStatFigures {
  QString saidIn;
  QString saidInSuffix;
  QString replyRate;
  QString replyRateSuffix;

  bool operator==(const PlayerStatFigures&) const = default;
};
PlayerStatFigures playerStatFigures(const schedule::PlayerSeasonStats& stats);

// "Also on 1 other team." / "Also on 2 other teams.", empty for none; the
// other teams are the document's teams but this one (one without a
// document), kept within 0 to 99.
QString otherTeamsLine(const std::optional<accounts::FirestoreUser>& user);

// The header's eyebrow: the position (or "No position set") where the sport
// has numbers, the role, and wide " · joined MMM yyyy" in capitals.
QStringList playerEyebrowSegments(const std::optional<QString>& position, TeamRole role, bool hasNumbers, bool wide,
                                  const core::DateTime& joinedAt);

}  // namespace qv::teams
