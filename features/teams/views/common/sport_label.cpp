/*
 * Gives each sport its display text through a single switch. The sport picker uses it for its
 * pills, while their object names come from the enum name, so changing a text here leaves those
 * names alone.
 */
#include "features/teams/views/common/sport_label.h"

namespace qv::teams {

QString sportLabel(TeamSport sport) {
  // There is no default branch, so compilers that warn about unhandled enumerators can point here
  // when a sport is added. Until it has a case, such a sport reads "Other", as does a value
  // outside the enum.
  switch (sport) {
    case TeamSport::soccer: return QStringLiteral("Soccer");
    case TeamSport::basketball: return QStringLiteral("Basketball");
    case TeamSport::baseball: return QStringLiteral("Baseball");
    case TeamSport::softball: return QStringLiteral("Softball");
    case TeamSport::hockey: return QStringLiteral("Hockey");
    case TeamSport::football: return QStringLiteral("Football");
    case TeamSport::volleyball: return QStringLiteral("Volleyball");
    case TeamSport::lacrosse: return QStringLiteral("Lacrosse");
    case TeamSport::fieldHockey: return QStringLiteral("Field hockey");
    case TeamSport::ultimate: return QStringLiteral("Ultimate");
    case TeamSport::cricket: return QStringLiteral("Cricket");
    case TeamSport::kickball: return QStringLiteral("Kickball");
    case TeamSport::flagFootball: return QStringLiteral("Flag football");
    case TeamSport::rugby: return QStringLiteral("Rugby");
    case TeamSport::pickleball: return QStringLiteral("Pickleball");
    case TeamSport::tennis: return QStringLiteral("Tennis");
    case TeamSport::other: return QStringLiteral("Other");
  }
  return QStringLiteral("Other");
}

}  // namespace qv::teams
