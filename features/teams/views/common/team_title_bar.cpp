/*
 * Lays out a title button on the left and the page's actions on the right, and lets the title open
 * the team switcher. The route's team id and name are stored when the bar is shown and read again
 * at each tap, so a tap acts on the route of that moment. The team id alone decides whether the
 * title is a switcher; the unfold mark is updated with it in readRoute.
 */
#include "features/teams/views/common/team_title_bar.h"

#include <QHBoxLayout>

#include "core/theme/theme_access.h"
#include "core/ui/controls/pav_tag.h"
#include "core/ui/layout/pav_hover_row.h"
#include "core/ui/layout/themed_text.h"
#include "features/teams/views/routing/page_router.h"
#include "features/teams/views/shell/switch_team_sheet.h"
#include "platform/router/router.h"

namespace qv::teams {

namespace ui = core::ui;

TeamTitleBar::TeamTitleBar(const QString& title, bool manager, std::vector<QWidget*> actions, QWidget* parent)
    : QWidget(parent),
      m_title(new ui::ThemedText(title,
                                 [](const core::AppTheme& theme) {
                                   return theme.text.titleLarge.withWeight(700).withColor(theme.scheme.onSurface);
                                 })),
      m_unfold(new ui::ThemedIcon(QStringLiteral("unfold_more"), 18,
                                  [](const core::AppTheme& theme) { return theme.pav.muted; })) {
  setObjectName(QStringLiteral("team_title_bar"));
  auto* label = new QWidget;
  auto* titleRow = new QHBoxLayout(label);
  titleRow->setContentsMargins(8, 6, 8, 6);
  titleRow->setSpacing(8);
  m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  titleRow->addWidget(m_title, 1);
  if (manager) {
    m_tag = new ui::PavTag(QStringLiteral("Manager"));
    titleRow->addWidget(m_tag, 0, Qt::AlignVCenter);
  }
  titleRow->addWidget(m_unfold, 0, Qt::AlignVCenter);
  // No route has been read yet, so the mark stays hidden until readRoute finds a team id.
  m_unfold->hide();
  // The button gets its action on each route; openSwitcher is what ignores a tap without a team.
  m_titleButton = new ui::PavHoverRow(label, [this] { openSwitcher(); });
  m_titleButton->setObjectName(QStringLiteral("team_title_button"));
  m_titleButton->setAccessibleName(title);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 8, 8);
  row->setSpacing(4);
  // The title takes what the actions leave, and is cut before they are.
  m_titleButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  row->addWidget(m_titleButton, 0, Qt::AlignVCenter);
  // Takes the spare width, which pushes the actions to the right edge.
  row->addStretch(1);
  for (QWidget* action : actions) row->addWidget(action, 0, Qt::AlignVCenter);
}

bool TeamTitleBar::isSwitcher() const { return !m_teamId.isEmpty(); }

void TeamTitleBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  readRoute();
}

void TeamTitleBar::readRoute() {
  const platform::router::Router* router = pageRouter(this);
  // Without a router the values read last are kept.
  if (!router) return;
  const platform::router::RouteState& state = router->currentState();
  m_teamId = state.pathParameter(QStringLiteral("teamId"));
  m_routeName = state.name;
  // Must follow the assignment of m_teamId, which isSwitcher tests.
  m_unfold->setVisible(isSwitcher());
}

void TeamTitleBar::openSwitcher() {
  readRoute();
  if (!isSwitcher()) return;
  const QString tab = m_routeName.isEmpty() ? QStringLiteral("roster") : m_routeName;
  showSwitchTeamSheet(this, m_teamId, tab, pageRouter(this));
}

}  // namespace qv::teams
