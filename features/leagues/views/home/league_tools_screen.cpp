/*
 * Builds the two groups of section rows once, in the constructor, and afterwards changes just the
 * number on the pending invites row. Each row pushes its section's route with the league id. The
 * constructor keeps a pointer to the invites row, and render() writes the count there whenever the
 * watched invites change.
 */
#include "features/leagues/views/home/league_tools_screen.h"

#include <QVBoxLayout>

#include "core/ui/layout/pav_groups.h"
#include "core/ui/layout/pav_list_row.h"
#include "core/ui/layout/transparent_scroll_area.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/home/league_sections.h"
#include "features/leagues/views/league_view_parts.h"

namespace qv::leagues {

namespace ui = core::ui;

LeagueToolsScreen::LeagueToolsScreen(QString orgId, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)) {
  setObjectName(QStringLiteral("league_tools_screen"));
  // Shared by both groups. The route serves twice: as the target of the row's action and as the
  // end of its object name, so renaming a route also renames the row.
  const auto rowOf = [this](LeagueSection section) {
    const QString route = leagueSectionRoute(section);
    auto* row = new ui::PavListRow(leagueSectionLabel(section),
                                   {.icon = leagueSectionIcon(section),
                                    .action = [this, route] { pushLeagueRoute(this, route, m_orgId); },
                                    .chevron = true});
    row->setObjectName(QStringLiteral("league_tool_") + route);
    // render() uses this pointer without a null check, so pendingInvites has to stay in one of the
    // two groups built below.
    if (section == LeagueSection::pendingInvites) m_pendingInvites = row;
    return static_cast<QWidget*>(row);
  };
  std::vector<QWidget*> league;
  for (const LeagueSection section : leagueMenuSections()) {
    // Teams gets no row, since its route leads to the league home and not to a page of its own.
    if (section != LeagueSection::teams) league.push_back(rowOf(section));
  }
  std::vector<QWidget*> members;
  for (const LeagueSection section : sectionsOf(LeagueNavGroup::members)) members.push_back(rowOf(section));

  auto* column = new QWidget;
  auto* groups = new QVBoxLayout(column);
  groups->setContentsMargins(0, 12, 0, 24);
  groups->setSpacing(18);
  groups->addWidget(new ui::PavSettingsGroup(leagueNavGroupTitle(LeagueNavGroup::league), std::move(league)));
  groups->addWidget(new ui::PavSettingsGroup(leagueNavGroupTitle(LeagueNavGroup::members), std::move(members)));
  groups->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(leagueAppBar(leagueText(QStringLiteral("League tools"), {.size = 17, .weight = 700}), {},
                                 [this] { popLeaguePage(this); }));
  // The stretch of 1 gives the list the height left under the app bar, and longer content scrolls
  // there.
  layout->addWidget(ui::makeVerticalScrollArea(column), 1);
}

void LeagueToolsScreen::render() {
  const auto invites = watch(orgPendingInvitesProvider(m_orgId));
  // Invites without a value count as 0, which clears the number: 3 invites show "3", while none or
  // a list still loading show nothing.
  const int count = invites.value() ? int(invites.value()->size()) : 0;
  m_pendingInvites->setValue(count >= 1 ? QString::number(count) : QString());
}

}  // namespace qv::leagues
