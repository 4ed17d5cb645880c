/*
 * Holds the wording and the building blocks that the league settings views share. Two functions
 * turn a league into a line of text, one in coloured segments and one in capitals for the identity
 * card, and both leave out a season that isn't given. The group helper lets a section hand over
 * its rows without knowing how the surrounding layout frames them.
 */
#include "features/leagues/views/settings/league_settings_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/ruled_heading.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/views/league_avatar.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace ui = core::ui;

namespace {

// Just 1 takes the singular: 0 gives "0 teams", 1 gives "1 team", 12 gives "12 teams".
QString teamsText(qsizetype count, bool capitals) {
  const QString one = capitals ? QStringLiteral(" TEAM") : QStringLiteral(" team");
  const QString many = capitals ? QStringLiteral(" TEAMS") : QStringLiteral(" teams");
  return QString::number(count) + (count == 1 ? one : many);
}

}  // namespace

QColor warningColor(const core::AppTheme& theme) { return theme.pav.attendanceMaybe; }

// Each separator belongs to the segment before it, which works because the team count is added in
// every case and comes last. A league "Cup" with season "Spring", three teams and one admin gives
// "Cup · ", "Spring · " and "3 teams · 1 admin". Without an admin count the tail is just "3
// teams".
std::vector<ui::EyebrowSegment> leagueSettingsSummary(const Organization& league,
                                                      const std::optional<QString>& seasonName,
                                                      std::optional<int> adminCount) {
  std::vector<ui::EyebrowSegment> segments{{league.name + QStringLiteral(" · "), std::nullopt}};
  if (seasonName) segments.push_back({*seasonName + QStringLiteral(" · "), ui::ThemeColor(accentColor)});
  QString tail = teamsText(league.teamIds.size(), false);
  if (adminCount) {
    tail += QStringLiteral(" · ") +
            (*adminCount == 1 ? QStringLiteral("1 admin") : QString::number(*adminCount) + QStringLiteral(" admins"));
  }
  segments.push_back({tail, std::nullopt});
  return segments;
}

// Joining a list puts separators only between the parts present: "SPRING · 1 TEAM · ARCHIVED", or
// just "1 TEAM" for an active league with no season.
QString leagueIdentityLine(const Organization& league, const std::optional<QString>& seasonName) {
  QStringList parts;
  if (seasonName) parts << seasonName->toUpper();
  parts << teamsText(league.teamIds.size(), true);
  if (league.status == OrgStatus::archived) parts << QStringLiteral("ARCHIVED");
  return parts.join(QStringLiteral(" · "));
}

// The rows come without a parent and are taken over by the group; the group in turn must be added
// to a layout by the caller.
QWidget* leagueSettingsGroup(const QString& title, std::vector<QWidget*> rows, bool embedded) {
  // The page aligns its groups with the identity card above them.
  if (!embedded) return new ui::PavSettingsGroup(title, std::move(rows), false);
  auto* group = new QWidget;
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(new ui::PavSectionHeader(title));
  for (QWidget* row : rows) column->addWidget(row);
  return group;
}

LeagueIdentityCard::LeagueIdentityCard(const Organization& league, const std::optional<QString>& seasonName,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("league_identity_card"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addWidget(new LeagueAvatar(league.name, league.colorHex, league.logoUrl, 58), 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(6);
  names->addWidget(new ui::ThemedText(
      league.name,
      [](const core::AppTheme& theme) { return theme.text.headlineSmall.withColor(theme.scheme.onSurface); },
      {.maxLines = 2}));
  const bool archived = league.status == OrgStatus::archived;
  auto* line = leagueText(
      leagueIdentityLine(league, seasonName),
      {.size = 11, .color = archived ? ui::ThemeColor(warningColor) : ui::ThemeColor(mutedColor), .mono = true});
  line->setObjectName(QStringLiteral("league_identity_line"));
  names->addWidget(line);
  // Takes up the spare height, so the name and line stay at the top when the avatar of 58 is
  // taller than both.
  names->addStretch(1);
  row->addLayout(names, 1);
}

}  // namespace qv::leagues
