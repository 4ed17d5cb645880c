#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace qv::core::ui {
class PavListRow;
}

namespace qv::leagues {

// The league's season in the settings hub: the current season or "No
// season running", whether one runs, starting a new season (not for an
// archived league) and the season history with the number of seasons.
class LeagueSeasonCard : public QWidget {
  Q_OBJECT

 public:
  LeagueSeasonCard(QString orgId, std::optional<QString> seasonName, int seasons, bool archived,
                   QWidget* parent = nullptr);

  core::ui::PavListRow* startRow() const { return m_start; }  // null for an archived league
  core::ui::PavListRow* historyRow() const { return m_history; }

 private:
  QString m_orgId;
  core::ui::PavListRow* m_start = nullptr;
  core::ui::PavListRow* m_history = nullptr;
};

}  // namespace qv::leagues
