#pragma once

#include <QString>
#include <QWidget>

#include "features/leagues/models/league_section.h"
#include "platform/router/route.h"

// The pages of a league's admins, invites and activity log, and of joining
// a league by code.
namespace qv::leagues {

platform::router::PageBuilder leagueAdminsPage();
platform::router::PageBuilder leaguePendingInvitesPage();
platform::router::PageBuilder leagueActivityLogPage();
platform::router::PageBuilder joinOrganizationPage();
// The section embedded in the league home; null for a section not held here.
QWidget* adminSectionBody(LeagueSection section, const QString& orgId);

}  // namespace qv::leagues
