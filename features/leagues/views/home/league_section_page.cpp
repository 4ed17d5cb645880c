/*
 * Builds the content of one league section and keeps its header in step with the league's data.
 * The constructor picks the page for the section and, for those with a header, leaves two empty
 * slots in it. `render` later fills the slots from the watched league, admin record and season,
 * replacing a widget when its text has changed. The section itself is fixed for the life of the
 * widget.
 */
#include "features/leagues/views/home/league_section_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/ui/base/layout_clearing.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/layout/pav_hairline.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/state/auth_state_providers.h"
#include "features/leagues/models/org_team_summary.h"
#include "features/leagues/state/league_providers.h"
#include "features/leagues/views/dashboard/league_dashboard.h"
#include "features/leagues/views/divisions/divisions_screen.h"
#include "features/leagues/views/dues_rollup/league_dues_rollup_screen.h"
#include "features/leagues/views/home/league_pages.h"
#include "features/leagues/views/home/league_sections.h"
#include "features/leagues/views/league_view_parts.h"
#include "features/leagues/views/schedule/league_schedule_screen.h"
#include "features/leagues/views/seasons/season_history_screen.h"
#include "features/leagues/views/standings/league_standings_screen.h"
#include "features/teams/views/common/sport_label.h"

namespace qv::leagues {

namespace ui = core::ui;

QString leagueSummaryLine(const Organization& league) {
  // Upper-casing follows the joining, so the league's own name is changed along with the other
  // parts.
  return QStringList{league.name, teams::sportLabel(league.sport), teamCountText(league.teamIds.size())}
      .join(QStringLiteral(" · "))
      .toUpper();
}

LeagueSectionPage::LeagueSectionPage(QString orgId, LeagueSection section, LeagueHomeHooks hooks, QWidget* parent)
    : ConsumerWidget(parent), m_orgId(std::move(orgId)), m_section(section) {
  setObjectName(QStringLiteral("league_section_page"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QWidget* page = nullptr;
  switch (section) {
    // Teams and settings return before the header is built, so both slot pointers stay null, which
    // `render` takes as its sign to do nothing.
    case LeagueSection::teams: layout->addWidget(new LeagueDashboardHost(m_orgId, true), 1); return;
    case LeagueSection::settings: layout->addWidget(leagueSettingsGate(m_orgId, true), 1); return;
    case LeagueSection::payments: page = new LeagueDuesRollupScreen(m_orgId, true); break;
    case LeagueSection::schedule: page = new LeagueScheduleScreen(m_orgId, true); break;
    case LeagueSection::standings: page = new LeagueStandingsScreen(m_orgId, true, std::nullopt); break;
    case LeagueSection::seasonHistory: page = new SeasonHistoryScreen(m_orgId, true); break;
    case LeagueSection::divisions: page = new DivisionsScreen(m_orgId, true); break;
    // Sections without a case above, such as announcements or members, come from the hook. With no
    // hook, or a null page from it, the header still appears over an empty widget.
    default: page = hooks.sectionPage ? hooks.sectionPage(section, m_orgId) : nullptr; break;
  }
  auto* header = new QWidget;
  header->setObjectName(QStringLiteral("league_section_header"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(32, 22, 32, 16);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(4);
  titles->addWidget(leagueText(leagueSectionLabel(section), {.size = 24, .weight = 700}));
  // The slots hold a fixed place in the header, so `render` can swap their content without knowing
  // the surrounding layouts.
  m_summarySlot = new QWidget;
  new QVBoxLayout(m_summarySlot);
  m_summarySlot->layout()->setContentsMargins(0, 0, 0, 0);
  titles->addWidget(m_summarySlot);
  row->addLayout(titles, 1);
  m_actionSlot = new QWidget;
  new QHBoxLayout(m_actionSlot);
  m_actionSlot->layout()->setContentsMargins(0, 0, 0, 0);
  row->addWidget(m_actionSlot, 0, Qt::AlignVCenter);
  layout->addWidget(header);
  layout->addWidget(new ui::PavHairline);
  layout->addWidget(page ? page : new QWidget, 1);
}

void LeagueSectionPage::render() {
  if (!m_summarySlot) return;
  const auto league = watch(organizationProvider(m_orgId));
  const QString summary = league.value() ? leagueSummaryLine(*league.value()) : QString();
  // Both strings start empty, so nothing is built until the league has loaded. Later runs with an
  // unchanged line keep the existing label.
  if (summary != m_shownSummary) {
    m_shownSummary = summary;
    core::ui::discardWidget(m_summary);
    m_summary = summary.isEmpty() ? nullptr : leagueText(summary, {.size = 10.5, .color = mutedColor, .mono = true});
    if (m_summary) m_summarySlot->layout()->addWidget(m_summary);
  }

  // Quick actions for an admin of an active league; one not loaded yet
  // counts as active.
  bool admin = false;
  if (const std::optional<QString> uid = read(accounts::currentUidProvider)) {
    const auto record = watch(myOrgAdminProvider(m_orgId, *uid));
    // Two conditions: the record must have loaded, and it must hold an entry. While it loads, or
    // with nobody signed in, the user counts as no admin.
    admin = record.value() && record.value()->has_value();
  }
  const bool archived = league.value() && league.value()->status == OrgStatus::archived;
  QString label;
  QString route;
  if (admin && !archived && m_section == LeagueSection::announcements) {
    label = QStringLiteral("Announce");
    route = QStringLiteral("org-announce");
  } else if (admin && !archived && m_section == LeagueSection::schedule) {
    const auto season = watch(currentOrgSeasonProvider(m_orgId));
    // Without a current season the label stays empty, so no button for scheduling a game appears.
    if (season.value() && season.value()->has_value()) {
      label = QStringLiteral("Schedule game");
      route = QStringLiteral("league-game-create");
    }
  }
  // The label stands for the whole action, as each label is set together with one route. Comparing
  // it avoids replacing the button on every run. The cast holds because `m_action` is assigned
  // nothing but a `PavButton` or null.
  const QString shown = m_action ? static_cast<ui::PavButton*>(m_action)->label() : QString();
  if (shown == label) return;
  core::ui::discardWidget(m_action);
  // Cleared before the return below; otherwise the next run would read the label of a discarded
  // button.
  m_action = nullptr;
  if (label.isEmpty()) return;
  // `route` is a local variable, so the action captures a copy to use after `render` has returned.
  m_action = new ui::PavButton(
      label, [this, route] { pushLeagueRoute(this, route, m_orgId); },
      {.key = QStringLiteral("league_quick_action"), .icon = QStringLiteral("add"), .height = 40, .fontSize = 13});
  m_actionSlot->layout()->addWidget(m_action);
}

}  // namespace qv::leagues
