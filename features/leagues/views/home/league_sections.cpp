/*
 * Maps each league section to its label, icon name and route name, and builds the side menu from
 * them. The three lookups are separate switches over the same enum, so a new section needs an
 * entry in all of them. `leagueMenuGroups` draws on the label and icon lookups for its entries and
 * reports taps through the caller's `onSelect`; it does not navigate itself.
 */
#include "features/leagues/views/home/league_sections.h"

namespace qv::leagues {

QString leagueSectionLabel(LeagueSection section) {
  switch (section) {
    case LeagueSection::teams: return QStringLiteral("Teams");
    case LeagueSection::schedule: return QStringLiteral("Schedule");
    case LeagueSection::settings: return QStringLiteral("Settings");
    case LeagueSection::standings: return QStringLiteral("Standings");
    case LeagueSection::divisions: return QStringLiteral("Divisions");
    case LeagueSection::payments: return QStringLiteral("Payments rollup");
    case LeagueSection::announcements: return QStringLiteral("Announcements");
    case LeagueSection::seasonHistory: return QStringLiteral("Season history");
    case LeagueSection::activityLog: return QStringLiteral("Activity log");
    case LeagueSection::members: return QStringLiteral("Member directory");
    case LeagueSection::admins: return QStringLiteral("Admins");
    // Leaves the switch for the return below, so every path yields a value. With no `default`, a
    // compiler that warns about unhandled enum values can point out a new section; at run time
    // that section would be labelled as pending invites.
    case LeagueSection::pendingInvites: break;
  }
  return QStringLiteral("Pending invites");
}

QString leagueSectionIcon(LeagueSection section) {
  switch (section) {
    case LeagueSection::teams: return QStringLiteral("groups");
    case LeagueSection::schedule: return QStringLiteral("calendar_today");
    case LeagueSection::settings: return QStringLiteral("settings");
    case LeagueSection::standings: return QStringLiteral("leaderboard");
    case LeagueSection::divisions: return QStringLiteral("account_tree");
    case LeagueSection::payments: return QStringLiteral("payments");
    case LeagueSection::announcements: return QStringLiteral("campaign");
    case LeagueSection::seasonHistory: return QStringLiteral("history");
    case LeagueSection::activityLog: return QStringLiteral("receipt_long");
    case LeagueSection::members: return QStringLiteral("contacts");
    case LeagueSection::admins: return QStringLiteral("admin_panel_settings");
    case LeagueSection::pendingInvites: break;
  }
  return QStringLiteral("mail");
}

// The names follow no single pattern ("league-schedule" but "org-standings"), so they cannot be
// derived from the label or the enum. Teams has the plain "league" route, the same name the league
// picker goes to.
QString leagueSectionRoute(LeagueSection section) {
  switch (section) {
    case LeagueSection::teams: return QStringLiteral("league");
    case LeagueSection::schedule: return QStringLiteral("league-schedule");
    case LeagueSection::settings: return QStringLiteral("org-settings");
    case LeagueSection::standings: return QStringLiteral("org-standings");
    case LeagueSection::divisions: return QStringLiteral("org-divisions");
    case LeagueSection::payments: return QStringLiteral("org-payments-rollup");
    case LeagueSection::announcements: return QStringLiteral("org-announcements");
    case LeagueSection::seasonHistory: return QStringLiteral("org-season-history");
    case LeagueSection::activityLog: return QStringLiteral("org-audit-log");
    case LeagueSection::members: return QStringLiteral("org-member-directory");
    case LeagueSection::admins: return QStringLiteral("org-admins");
    case LeagueSection::pendingInvites: break;
  }
  return QStringLiteral("org-pending-invites");
}

// Any group other than `league` gets the title "Members", so a third group would need its own
// case.
QString leagueNavGroupTitle(LeagueNavGroup group) {
  return group == LeagueNavGroup::league ? QStringLiteral("League") : QStringLiteral("Members");
}

// The order here is the order on screen. Members, admins and pending invites are absent from this
// list of nine; a section added to the enum does not show up in the League group until it is
// listed here.
std::vector<LeagueSection> leagueMenuSections() {
  return {LeagueSection::teams,         LeagueSection::schedule,    LeagueSection::standings,
          LeagueSection::divisions,     LeagueSection::payments,    LeagueSection::announcements,
          LeagueSection::seasonHistory, LeagueSection::activityLog, LeagueSection::settings};
}

std::vector<core::ui::SideMenuGroup> leagueMenuGroups(const LeagueMenuInput& input) {
  // Capturing by reference is fine for this lambda, as it runs only within this function.
  const auto item = [&](LeagueSection section) {
    core::ui::SideMenuItem entry;
    entry.icon = leagueSectionIcon(section);
    entry.label = leagueSectionLabel(section);
    entry.selected = section == input.selected;
    // Copies the callback and the section, because the menu entry outlives both `input` and this
    // call.
    entry.onTap = [select = input.onSelect, section] { select(section); };
    // A count of 0 leaves the entry's `count` untouched, while 4 teams set it to 4. Pending
    // invites follow the same rule below.
    if (section == LeagueSection::teams && input.teamCount >= 1) entry.count = input.teamCount;
    if (section == LeagueSection::pendingInvites && input.pendingInvites >= 1) entry.count = input.pendingInvites;
    return entry;
  };
  core::ui::SideMenuGroup league{leagueNavGroupTitle(LeagueNavGroup::league), {}};
  for (const LeagueSection section : leagueMenuSections()) league.items.push_back(item(section));
  core::ui::SideMenuGroup members{leagueNavGroupTitle(LeagueNavGroup::members), {}};
  // Takes its sections from `sectionsOf`, unlike the League group, whose order is written out in
  // `leagueMenuSections`.
  for (const LeagueSection section : sectionsOf(LeagueNavGroup::members)) members.items.push_back(item(section));
  return {std::move(league), std::move(members)};
}

}  // namespace qv::leagues
