/*
 * Fills a tappable hover row with a team's avatar, name and, for the current team, a check mark.
 * The accent colour is parsed once from the team's jersey and shared by avatar and check.
 */
#include "features/teams/views/shell/team_pick_row.h"

#include <QHBoxLayout>

#include "core/formatting/color_parse.h"
#include "core/ui/avatars/initials_avatar.h"
#include "core/ui/layout/themed_text.h"

namespace qv::teams {

TeamPickRow::TeamPickRow(const Team& team, bool isCurrent, std::function<void()> onTap, QWidget* parent)
    : PavHoverRow(new QWidget, std::move(onTap), parent) {
  const QColor accent = core::parseHexColor(team.jersey.accentHex);
  auto* layout = new QHBoxLayout(child());
  layout->setContentsMargins(20, 10, 20, 10);
  layout->setSpacing(12);
  layout->addWidget(new core::ui::InitialsAvatar(
      team.name, {.background = accent, .size = 36, .photoUrl = team.photoUrl.value_or(QString())}));
  m_name = new core::ui::ThemedText(team.name, [](const core::AppTheme& theme) {
    return theme.text.titleSmall.withWeight(600).withSize(14.5).withColor(theme.scheme.onSurface);
  });
  m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layout->addWidget(m_name, 1, Qt::AlignVCenter);
  // m_check stays null on other teams' rows, and isCurrent() reads its answer from that.
  if (isCurrent) {
    // The theme is ignored on purpose: the check keeps the team's accent in any theme, held by
    // value since `team` may not outlive the constructor.
    m_check = new core::ui::ThemedIcon(QStringLiteral("check"), 20, [accent](const core::AppTheme&) { return accent; });
    layout->addWidget(m_check, 0, Qt::AlignVCenter);
  }
  setAccessibleName(team.name);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

}  // namespace qv::teams
