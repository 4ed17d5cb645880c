#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/leagues/models/org_team_summary.h"
#include "features/leagues/models/organization.h"
#include "platform/state/consumer_widget.h"

class QScrollArea;
class QVBoxLayout;

namespace qv::core::ui {
class PavTextField;
}

namespace qv::leagues {

class LeagueTourOverlay;

// What the user holds on the dashboard while it is shown.
struct DashboardViewState {
  QString search;
  std::optional<OrgTeamStatus> filter;  // none, duesOverdue or dormant
};

// The league's teams section: its figures, season week, admins, the
// entries that bring teams in, and every team with its manager, players
// and status, searchable (from 8 teams) and filterable. Renders again as
// the summaries arrive; the search field, its text and the scroll position
// are kept through it.
class LeagueDashboard : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueDashboard(QString orgId, bool wide, QWidget* parent = nullptr);

  void setLeague(const Organization& league);
  const DashboardViewState& viewState() const { return m_view; }
  // The summaries shown now (after search and filter).
  const std::vector<OrgTeamSummary>& shownRows() const { return m_rows; }
  core::ui::PavTextField* searchField() const { return m_searchField; }  // null while hidden
  bool isWide() const { return m_wide; }

 protected:
  void render() override;

 private:
  void setSearch(const QString& text);
  void setFilter(std::optional<OrgTeamStatus> filter);
  void clearContent();
  QWidget* searchBar(int teamCount);
  void addNarrow(const std::vector<OrgTeamSummary>& all, const std::optional<OrgDashboardStats>& stats,
                 const std::optional<OrgSeason>& season, bool showButtons);
  void addWide(const std::vector<OrgTeamSummary>& all, const std::optional<OrgDashboardStats>& stats, bool showButtons);
  // "Import teams" on wide layouts and in the no-teams card, else "Import".
  QWidget* importButtons(bool noTeams = false);
  QWidget* teamRow(const OrgTeamSummary& summary, bool table);
  QWidget* sidePanel(const std::optional<OrgDashboardStats>& stats);

  QString m_orgId;
  bool m_wide;
  std::optional<Organization> m_league;
  DashboardViewState m_view;
  std::vector<OrgTeamSummary> m_rows;
  QScrollArea* m_scroll;
  QWidget* m_column;
  QVBoxLayout* m_layout;
  QWidget* m_search = nullptr;  // kept through renders while shown
  core::ui::PavTextField* m_searchField = nullptr;
  int m_searchCount = -1;
};

// The dashboard over the league's document ("This league didn't load."
// while it fails), with the onboarding tour over it while an empty league's
// tour was not seen on this device.
class LeagueDashboardHost : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueDashboardHost(QString orgId, bool wide, QWidget* parent = nullptr);

  LeagueDashboard* dashboard() const { return m_dashboard; }
  LeagueTourOverlay* tour() const { return m_tour; }

 protected:
  void render() override;

 private:
  void showTour();
  void hideTour();

  QString m_orgId;
  bool m_wide;
  QWidget* m_state = nullptr;
  LeagueDashboard* m_dashboard = nullptr;
  LeagueTourOverlay* m_tour = nullptr;
  std::optional<qsizetype> m_askedForCount;
};

}  // namespace qv::leagues
