#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "features/teams/models/season.h"

namespace qv::core::ui {
class PavButton;
class PavListRow;
class ThemedText;
}  // namespace qv::core::ui

namespace qv::teams {

// The team settings' season card: the running season or "No season
// running", its status line, starting a new season (managers only: the rules
// refuse anyone else), and the history.
class TeamSeasonCard : public QWidget {
  Q_OBJECT

 public:
  TeamSeasonCard(QString teamId, std::optional<Season> season, int seasons, bool wide, bool canStart,
                 QWidget* parent = nullptr);

  core::ui::ThemedText* name() const { return m_name; }
  core::ui::ThemedText* status() const { return m_status; }
  // Null unless the viewer may start a season.
  core::ui::PavButton* startButton() const { return m_start; }
  core::ui::PavListRow* historyRow() const { return m_history; }

 private:
  void openHistory();

  QString m_teamId;
  core::ui::ThemedText* m_name;
  core::ui::ThemedText* m_status;
  core::ui::PavButton* m_start;
  core::ui::PavListRow* m_history;
};

// "DORMANT", or "RUNNING · STARTED MAR 3" from the start date, else the day
// the season was created.
QString seasonStatusLine(const std::optional<Season>& season);

}  // namespace qv::teams
