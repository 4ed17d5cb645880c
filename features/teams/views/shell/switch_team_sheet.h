#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "features/leagues/models/organization.h"
#include "features/teams/models/team.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
template <class T>
class AsyncValueView;
}
namespace qv::platform::router {
class Router;
}

namespace qv::teams {

// The content of the "Switch team" sheet: the user's teams with the current
// one marked, the user's leagues, and "See all teams". Every row closes the
// sheet first; a team other than the current one is handed to `onPick`.
class SwitchTeamSheet : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  SwitchTeamSheet(QString currentTeamId, std::function<void(const QString& teamId)> onPick,
                  platform::router::Router& router, QWidget* parent = nullptr);

  core::ui::AsyncValueView<std::vector<Team>>* teams() const { return m_teams; }

 protected:
  void render() override;

 private:
  QWidget* teamRows(const std::vector<Team>& teams);
  void showLeagues(const std::vector<leagues::Organization>& list);
  void pick(const QString& teamId);
  void goNamed(const QString& name, const QMap<QString, QString>& parameters = {});

  QString m_currentTeamId;
  std::function<void(const QString&)> m_onPick;
  platform::router::Router& m_router;
  core::ui::AsyncValueView<std::vector<Team>>* m_teams;
  QWidget* m_leagues;
  std::vector<leagues::Organization> m_shownLeagues;
};

// Opens the switch-team sheet over the window of `context`. A team picked
// there is handed to the team shell above `context`, which opens it at
// `tab`; outside a team shell the app goes to that tab of the team, through
// `router`, the router of the shell `context` is in or the router showing
// the page of `context` (std::logic_error when there is none).
void showSwitchTeamSheet(QWidget* context, const QString& currentTeamId, const QString& tab = QStringLiteral("roster"),
                         platform::router::Router* router = nullptr);

}  // namespace qv::teams
