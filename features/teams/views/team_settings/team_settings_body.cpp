/*
 * Builds the sections of a team's settings from the team snapshot it is handed and from the
 * season, roster and member providers it watches. Both ways in end at render(): a provider change
 * leads there directly, a new snapshot by way of setTeam(). There the inputs are boiled down to a
 * text key, and the content widget is replaced only when that key differs from the last one. The
 * replacement comes from page() or hub(), which put mostly the same sections into one column or
 * two.
 */
#include "features/teams/views/team_settings/team_settings_body.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/display/kept_view_state.h"
#include "core/ui/layout/pav_eyebrow.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "core/ui/settings/settings_page_views.h"
#include "features/teams/models/team_role.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/common/team_identity_views.h"
#include "features/teams/views/invites/team_invite_section.h"
#include "features/teams/views/members/managers_list.h"
#include "features/teams/views/seasons/team_season_card.h"
#include "features/teams/views/team_settings/danger_zone_section.h"
#include "features/teams/views/team_settings/team_details_section.h"
#include "features/teams/views/team_settings/team_look_section.h"

namespace qv::teams {

namespace ui = core::ui;

namespace {

// T is deduced from both arguments, so the fallback must have the provider's exact type. For the
// current season T is itself an optional: a loaded value may still say that there is no season,
// which gives the same result as the fallback.
template <class T>
T valueOr(const platform::state::AsyncValue<T>& value, T fallback) {
  return value.value() ? *value.value() : std::move(fallback);
}

// The sections one under the other, `gap` apart, without a scroll area.
QWidget* stack(const std::vector<QWidget*>& sections, int gap) {
  // Made without a parent; the caller must put it into a layout, which then gives it one.
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(gap);
  for (QWidget* section : sections) column->addWidget(section);
  return holder;
}

// Only exactly 1 takes the singular, so none reads "0 managers".
QString managersText(int managers) {
  return managers == 1 ? QStringLiteral("1 manager") : QString::number(managers) + QStringLiteral(" managers");
}

QString playersText(int players) {
  return players == 1 ? QStringLiteral("1 player") : QString::number(players) + QStringLiteral(" players");
}

}  // namespace

// Leaves the column empty, as render() fills it. The roles and the layout choice have no setters,
// so a change of role needs a new body.
TeamSettingsBody::TeamSettingsBody(QString teamId, Team team, bool isAdmin, bool isManager, bool embedded,
                                   QWidget* parent)
    : ConsumerWidget(parent),
      m_teamId(std::move(teamId)),
      m_team(std::move(team)),
      m_isAdmin(isAdmin),
      m_isManager(isManager),
      m_embedded(embedded) {
  setObjectName(QStringLiteral("team_settings_body"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

// The shown key holds nothing of the team's own fields, so a new name or sport alone would leave
// it equal. Clearing it first makes the rebuild replace the sections.
void TeamSettingsBody::setTeam(const Team& team) {
  if (team == m_team) return;
  m_team = team;
  m_shownKey.clear();
  rebuildNow();
}

void TeamSettingsBody::render() {
  // A value still loading counts as none or as an empty list.
  const std::optional<Season> season = valueOr(watch(currentSeasonProvider(m_teamId)), std::optional<Season>());
  const std::vector<Season> seasons = valueOr(watch(seasonsProvider(m_teamId)), std::vector<Season>());
  const std::vector<RosterEntry> roster = valueOr(watch(currentRosterProvider(m_teamId)), std::vector<RosterEntry>());
  const std::vector<TeamMember> members = valueOr(watch(teamMembersProvider(m_teamId)), std::vector<TeamMember>());
  std::vector<TeamMember> managers;
  for (const TeamMember& member : members) {
    if (isManagerRole(member.role)) managers.push_back(member);
  }
  // As the roster page counts and lists them: every member but those who
  // only manage.
  const auto managesOnly = [&roster](const TeamMember& member) {
    // A member without a roster entry is not matched here and so counts as a player. With 3
    // members, of whom one is marked managerOnly, there are 2 players.
    return std::any_of(roster.begin(), roster.end(),
                       [&member](const RosterEntry& entry) { return entry.uid == member.uid && entry.managerOnly; });
  };
  // Both sides become int before the subtraction, which keeps it out of unsigned arithmetic.
  const int players =
      static_cast<int>(members.size()) - static_cast<int>(std::count_if(members.begin(), members.end(), managesOnly));
  // For a season "s1" called "Fall 2026", 1 season in all, 2 roster entries and 2 players, the key
  // starts "s1Fall 2026|1|2|2".
  QStringList key{season ? season->id.value_or(QString()) + season->name : QString(), QString::number(seasons.size()),
                  QString::number(roster.size()), QString::number(players)};
  // Uid and name both go in, so a manager who joins, leaves or is renamed changes the key.
  for (const TeamMember& manager : managers) key << manager.uid + manager.displayName.value_or(QString());
  // Four parts are present even with no data, so the joined key has at least three bars and can't
  // equal the empty key setTeam() leaves.
  if (key.join('|') == m_shownKey && m_content) return;
  m_shownKey = key.join('|');
  // Made again alike: the new sections take over the scroll and the focus.
  const std::optional<ui::KeptViewState> kept =
      m_content ? std::optional(ui::KeptViewState::of(m_content)) : std::nullopt;
  // The view state has to be read before this, while the old content still exists, and goes back
  // in once the new content is in the layout.
  core::ui::discardWidget(m_content);
  const int count = static_cast<int>(seasons.size());
  m_content = m_embedded ? hub(season, count, players, managers) : page(season, count, players, managers);
  layout()->addWidget(m_content);
  if (kept) kept->restoreInto(m_content);
}

// Admins alone get the details and the danger zone. The manager flag goes to the season card,
// which is shown either way.
QWidget* TeamSettingsBody::page(const std::optional<Season>& season, int seasons, int players,
                                const std::vector<TeamMember>& managers) {
  std::vector<QWidget*> sections{
      new TeamIdentityRow(m_team, season ? std::optional(season->name) : std::nullopt, players)};
  if (m_isAdmin) sections.push_back(new TeamDetailsSection(m_teamId, m_team));
  sections.push_back(new TeamLookSection(m_teamId, m_team, false));
  sections.push_back(new TeamInviteSection(m_teamId, m_team.name, false));
  sections.push_back(new ManagersList(managers));
  sections.push_back(new TeamSeasonCard(m_teamId, season, seasons, false, m_isManager));
  if (m_isAdmin) sections.push_back(new DangerZoneSection(m_teamId, m_team.name));
  return new ui::SpacedColumn(sections, 28);
}

QWidget* TeamSettingsBody::hub(const std::optional<Season>& season, int seasons, int players,
                               const std::vector<TeamMember>& managers) {
  // Each separator belongs to the segment before it, so without a season the line runs from the
  // name straight to the figures, with no doubled dot.
  std::vector<ui::EyebrowSegment> segments{{m_team.name + QStringLiteral(" · "), std::nullopt}};
  if (season) {
    segments.push_back(
        {season->name + QStringLiteral(" · "), [](const core::AppTheme& theme) { return theme.pav.accent; }});
  }
  segments.push_back(
      {playersText(players) + QStringLiteral(" · ") + managersText(static_cast<int>(managers.size())), std::nullopt});
  // Belongs to the content being built, so each remake of the hub must set the member anew.
  m_eyebrow = new ui::PavEyebrow(segments);
  m_eyebrow->setObjectName(QStringLiteral("team_settings_eyebrow"));

  std::vector<QWidget*> left;
  if (m_isAdmin) left.push_back(new TeamDetailsSection(m_teamId, m_team));
  left.push_back(new TeamLookSection(m_teamId, m_team, true));
  left.push_back(new TeamInviteSection(m_teamId, m_team.name, true));
  left.push_back(new ManagersList(managers));
  std::vector<QWidget*> right{new TeamSeasonCard(m_teamId, season, seasons, true, m_isManager)};
  if (m_isAdmin) right.push_back(new DangerZoneSection(m_teamId, m_team.name));
  QWidget* side = stack(right, 28);
  side->setFixedWidth(300);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(40);
  // The stretch of 1 gives this column all the width that the fixed side leaves. Top alignment
  // keeps the shorter column from being spread over the height of the taller.
  columns->addWidget(stack(left, 28), 1, Qt::AlignTop);
  columns->addWidget(side, 0, Qt::AlignTop);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(32, 26, 32, 40);
  column->setSpacing(6);
  column->addWidget(m_eyebrow);
  column->addWidget(new ui::ThemedText(QStringLiteral("Team settings"), [](const core::AppTheme& theme) {
    return theme.text.headlineMedium.withColor(theme.scheme.onSurface);
  }));
  column->addSpacing(20);
  column->addLayout(columns);
  column->addStretch(1);
  return ui::makeVerticalScrollArea(content);
}

}  // namespace qv::teams
