/*
 * Switches a tab between its season content, the no-season view and nothing, following the team,
 * its current season id and the user's role. Each render reduces these to a key and replaces the
 * child widget only when the key differs from the last one.
 */
#include "features/teams/views/seasons/current_season_scope.h"

#include <QVBoxLayout>

#include "core/ui/base/layout_clearing.h"
#include "features/teams/state/membership_providers.h"
#include "features/teams/state/team_providers.h"
#include "features/teams/views/seasons/no_season_view.h"

namespace qv::teams {

CurrentSeasonScope::CurrentSeasonScope(QString teamId, bool wide, Builder builder, QWidget* parent)
    : ConsumerWidget(parent), m_teamId(std::move(teamId)), m_wide(wide), m_builder(std::move(builder)) {
  setObjectName(QStringLiteral("current_season_scope"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

void CurrentSeasonScope::render() {
  const auto team = watch(teamProvider(m_teamId));
  const auto seasonId = watch(currentSeasonIdProvider(m_teamId));
  const bool mayStart = watch(amManagerProvider(m_teamId));
  // What is shown, as a key: rebuilt only when it changes.
  QString key;
  if (team.value() && seasonId.value()) {
    // A running season is keyed by its id alone, so a rename or a role change leaves the built
    // content in place. NoSeasonView takes the name and the role at construction, so they belong
    // in its key.
    key = *seasonId.value() ? QStringLiteral("season:") + **seasonId.value()
                            : QStringLiteral("none:%1:%2").arg(mayStart).arg(team.value()->name);
  }
  if (m_shownKey == key) return;
  m_shownKey = key;
  core::ui::discardWidget(m_current);
  m_current = nullptr;
  if (key.isEmpty()) return;
  if (*seasonId.value()) {
    m_current = m_builder(**seasonId.value());
  } else {
    m_current = new NoSeasonView(m_teamId, team.value()->name, mayStart, m_wide);
  }
  layout()->addWidget(m_current);
}

}  // namespace qv::teams
