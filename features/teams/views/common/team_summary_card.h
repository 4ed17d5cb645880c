#pragma once

#include <QString>
#include <functional>

#include "core/ui/base/pressable.h"
#include "features/teams/state/my_teams/team_summary.h"

namespace qv::core::ui {
class ThemedText;
}

namespace qv::teams {

// Admin or coach; false without a role.
bool isManagerSummary(const TeamSummary& summary);
// "MANAGER · FALL 2026 · 12 PLAYERS": the role, the running season (or "NO
// ACTIVE SEASON") and, wide only, the member count when there are members.
QString teamSummaryLine(const TeamSummary& summary, bool wide);
// The wide card's status column: "NEXT: SAT 7:05 PM", "NOTHING SCHEDULED",
// "LAST: MAR 7" or "DORMANT".
QString teamSeasonStatus(const TeamSummary& summary);

// A team of My teams: its avatar, its name over the summary line, on wide
// layouts the season status (with the next event's answers as a bar), and a
// chevron. A team without a running season is dimmed.
class TeamSummaryCard : public core::ui::Pressable {
  Q_OBJECT

 public:
  TeamSummaryCard(TeamSummary summary, bool wide, std::function<void()> onTap, QWidget* parent = nullptr);

  const TeamSummary& summary() const { return m_summary; }
  core::ui::ThemedText* line() const { return m_line; }
  core::ui::ThemedText* status() const { return m_status; }  // wide only
  double opacity() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TeamSummary m_summary;
  core::ui::ThemedText* m_line;
  core::ui::ThemedText* m_status = nullptr;
};

}  // namespace qv::teams
