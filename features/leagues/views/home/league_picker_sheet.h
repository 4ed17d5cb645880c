#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "features/leagues/models/organization.h"
#include "features/leagues/views/home/league_home_hooks.h"
#include "platform/async/task.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::leagues {

// The muted line of a picker row: sport, team count and "archived".
QString leaguePickerLine(const Organization& league);

// "Which league?": one row per league, the selected one outlined, and
// "Continue", which closes the sheet with the selected league's id.
class LeaguePickerSheet : public QWidget {
  Q_OBJECT

 public:
  LeaguePickerSheet(std::vector<Organization> leagues, std::optional<QString> currentId, QWidget* parent = nullptr);

  const std::optional<QString>& selected() const { return m_selected; }
  void select(const QString& orgId);
  core::ui::PavButton* continueButton() const { return m_continue; }

 private:
  void refresh();

  std::vector<Organization> m_leagues;
  std::optional<QString> m_selected;
  std::vector<QWidget*> m_rows;
  core::ui::PavButton* m_continue;
};

// Shows the picker over `context`; "Continue" records the league as the
// last viewed one and goes to it. Completes when the sheet closes.
platform::async::Task<> showLeaguePicker(QWidget* context, std::optional<QString> currentId,
                                         std::vector<Organization> leagues, LeagueHomeHooks hooks);
// To the user's league: nothing without one; with one, to it unless it is
// the one shown now; with more, the picker.
platform::async::Task<> openMyLeague(QWidget* context, std::optional<QString> currentId, LeagueHomeHooks hooks);

}  // namespace qv::leagues
