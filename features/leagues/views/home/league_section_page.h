#pragma once

#include <QString>

#include "features/leagues/models/league_section.h"
#include "features/leagues/models/organization.h"
#include "features/leagues/views/home/league_home_hooks.h"
#include "platform/state/consumer_widget.h"

namespace qv::leagues {

// "NAME · SPORT · N TEAMS", one line.
QString leagueSummaryLine(const Organization& league);

// A section inside the wide league home: the dashboard, the settings alone,
// or a header (the section's title, the league's summary line and, for an
// admin of an active league, its quick action) over the section's page.
class LeagueSectionPage : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueSectionPage(QString orgId, LeagueSection section, LeagueHomeHooks hooks, QWidget* parent = nullptr);

  LeagueSection section() const { return m_section; }
  // The quick action shown now, or null.
  QWidget* quickAction() const { return m_action; }

 protected:
  void render() override;

 private:
  QString m_orgId;
  LeagueSection m_section;
  QWidget* m_summarySlot = nullptr;
  QWidget* m_summary = nullptr;
  QWidget* m_actionSlot = nullptr;
  QWidget* m_action = nullptr;
  QString m_shownSummary;
};

}  // namespace qv::leagues
