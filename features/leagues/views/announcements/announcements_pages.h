#pragma once

#include <QString>
#include <QWidget>

#include "features/leagues/models/league_section.h"
#include "platform/router/route.h"

// The pages of a league's announcements: the list and the editor.
namespace qv::leagues {

// Over the route's orgId.
platform::router::PageBuilder leagueAnnouncementsPage();
// Over the route's orgId; the navigation's extra value, when it is an
// OrgAnnouncement, is the draft to edit.
platform::router::PageBuilder announcementEditorPage();
// The announcements section embedded in the league home; null for any
// other section.
QWidget* announcementsSectionBody(LeagueSection section, const QString& orgId);

}  // namespace qv::leagues
