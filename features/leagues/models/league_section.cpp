/*
 * Maps league sections to menu groups; sectionsOf filters the declared sections through
 * navGroupOf, so the mapping is kept in one place.
 */
#include "features/leagues/models/league_section.h"

namespace qv::leagues {

LeagueNavGroup navGroupOf(LeagueSection section) {
  switch (section) {
    case LeagueSection::members:
    case LeagueSection::admins:
    case LeagueSection::pendingInvites: return LeagueNavGroup::members;
    // A newly added section falls into the league group unless it is listed above.
    default: return LeagueNavGroup::league;
  }
}

QList<LeagueSection> sectionsOf(LeagueNavGroup group) {
  QList<LeagueSection> sections;
  for (const LeagueSection section : core::enumValues<LeagueSection>()) {
    if (navGroupOf(section) == group) sections << section;
  }
  return sections;
}

}  // namespace qv::leagues
