#include "features/leagues/views/demo/team_demo_banner.h"

#include <QHBoxLayout>
#include <QPainter>

#include "core/theme/theme_access.h"
#include "core/ui/base/layout_clearing.h"
#include "core/ui/layout/themed_text.h"
#include "features/leagues/views/demo/exit_demo_button.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/teams/state/team_providers.h"

namespace qv::leagues {

namespace ui = core::ui;

TeamDemoBanner::TeamDemoBanner(QString teamId, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_layout(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("team_demo_banner"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_layout->setContentsMargins(0, 0, 0, 0);
}

void TeamDemoBanner::setTeamId(const QString& teamId) {
  if (teamId == m_teamId) return;
  m_teamId = teamId;
  rebuildNow();
}

void TeamDemoBanner::render() {
  const auto team = watch(teams::teamProvider(m_teamId));
  const teams::Team* shown = team.value();
  showStrip(shown && shown->demo && shown->orgId ? shown->orgId : std::nullopt);
}

void TeamDemoBanner::showStrip(const std::optional<QString>& orgId) {
  if (orgId == m_shownOrgId) return;
  m_shownOrgId = orgId;
  core::ui::discardWidget(m_strip);
  m_strip = nullptr;
  m_exit = nullptr;
  if (!orgId) {
    update();
    return;
  }
  m_strip = new QWidget;
  auto* row = new QHBoxLayout(m_strip);
  row->setContentsMargins(16, 6, 12, 6);
  row->setSpacing(10);
  row->addWidget(new ui::ThemedIcon(QStringLiteral("science"), 18, ui::ThemeColor(accentColor)));
  row->addWidget(leagueText(QStringLiteral("DEMO LEAGUE"), {.size = 11, .color = accentColor, .mono = true}), 1);
  m_exit = new ExitDemoButton(*orgId, {.height = 34});
  row->addWidget(m_exit);
  m_layout->addWidget(m_strip);
  update();
}

void TeamDemoBanner::paintEvent(QPaintEvent*) {
  if (!m_strip) return;
  QPainter painter(this);
  QColor tint = core::pavThemeOf(this).accent;
  tint.setAlphaF(0.12);
  painter.fillRect(rect(), tint);
}

}  // namespace qv::leagues
