/*
 * Connects the announcement widgets to the router, taking the league from the orgId in the path,
 * and supplies the same list without its app bar for the league home.
 */
#include "features/leagues/views/announcements/announcements_pages.h"

#include <memory>

#include "features/leagues/views/announcements/announcement_editor_screen.h"
#include "features/leagues/views/announcements/league_announcements_screen.h"

namespace qv::leagues {

namespace router = platform::router;

router::PageBuilder leagueAnnouncementsPage() {
  return [](const router::RouteState& state) {
    return router::Page{
        .widget = std::make_unique<LeagueAnnouncementsScreen>(state.pathParameter(QStringLiteral("orgId")), false)};
  };
}

router::PageBuilder announcementEditorPage() {
  return [](const router::RouteState& state) {
    std::optional<OrgAnnouncement> draft;
    // The pointer form of any_cast gives null instead of throwing when the extra value is empty or
    // of another type; the editor then starts a new announcement.
    if (const auto* given = std::any_cast<OrgAnnouncement>(&state.extra)) draft = *given;
    return router::Page{.widget = std::make_unique<AnnouncementEditorScreen>(
                            state.pathParameter(QStringLiteral("orgId")), std::move(draft))};
  };
}

QWidget* announcementsSectionBody(LeagueSection section, const QString& orgId) {
  return section == LeagueSection::announcements ? new LeagueAnnouncementsScreen(orgId, true) : nullptr;
}

}  // namespace qv::leagues
