#pragma once

#include <QString>

#include "core/ui/lists/pav_list_delegate.h"
#include "features/teams/state/my_teams/team_summary.h"

namespace qv::teams {

// Admin or coach; false without a role.
bool isManagerSummary(const TeamSummary& summary);
// "MANAGER · FALL 2026 · 12 PLAYERS": the role, the running season (or "NO
// ACTIVE SEASON") and, wide only, the member count when there are members.
QString teamSummaryLine(const TeamSummary& summary, bool wide);
// The wide card's status column: "NEXT: SAT 7:05 PM", "NOTHING SCHEDULED",
// "LAST: MAR 7" or "DORMANT".
QString teamSeasonStatus(const TeamSummary& summary);
// A team without a running season is drawn at 55 %.
double teamSummaryOpacity(const TeamSummary& summary);

// The team cards of a list of TeamSummary records: a rule along the top,
// the team's avatar, its name over the summary line, on wide layouts the
// season status (with the next event's answers as a bar), and a chevron.
class TeamSummaryCardDelegate : public core::ui::PavListDelegate {
 public:
  static constexpr int kStatusWidth = 190;

  explicit TeamSummaryCardDelegate(bool wide, QObject* parent = nullptr);

  bool isWide() const { return m_wide; }

 protected:
  void paintRow(QPainter& painter, const Row& row) const override;
  int rowHeight(const core::AppTheme& theme, const QModelIndex& index, int width) const override;

 private:
  bool m_wide;
};

}  // namespace qv::teams
