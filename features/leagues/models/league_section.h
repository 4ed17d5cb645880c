#pragma once

#include <QList>

#include "core/records/enum_names.h"

namespace qv::leagues {

// The sections of a league's home, in side-menu order, and the menu group
// each belongs to.
QV_ENUM(LeagueSection, teams, schedule, settings, standings, divisions, payments, announcements, seasonHistory,
        activityLog, members, admins, pendingInvites);
QV_ENUM(LeagueNavGroup, league, members);

LeagueNavGroup navGroupOf(LeagueSection section);
// The sections of one group, in declared order.
QList<LeagueSection> sectionsOf(LeagueNavGroup group);

}  // namespace qv::leagues
