#pragma once

#include <QString>
#include <QWidget>

#include "features/leagues/models/league_section.h"
#include "platform/router/route.h"

// The league member directory's page.
namespace qv::leagues {

// Over the route's orgId.
platform::router::PageBuilder leagueMemberDirectoryPage();
// The members section embedded in the league home; null for any other
// section.
QWidget* memberDirectorySectionBody(LeagueSection section, const QString& orgId);

}  // namespace qv::leagues
