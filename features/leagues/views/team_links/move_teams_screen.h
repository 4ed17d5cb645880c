#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "features/teams/models/team.h"
#include "features/teams/models/team_enums.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavFormSheet;
class PavTextField;
}  // namespace qv::core::ui

namespace qv::teams {
class SportPicker;
}

namespace qv::leagues {

class LeagueIdentityPicker;
class LeagueTickBox;

// The teams a move may take: the user's teams with an id and in no league,
// in My teams' order, whatever the user's role on them.
std::vector<teams::Team> movableTeams(const std::vector<teams::Team>& myTeams);

// /organizations/migrate: names a new league (name, sport, colour) and the
// teams that move in; the move creates the league and links each checked
// team, then opens the league.
class MoveTeamsIntoLeagueScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit MoveTeamsIntoLeagueScreen(QWidget* parent = nullptr);

  core::ui::PavFormSheet* sheet() const { return m_sheet; }
  core::ui::PavTextField* nameField() const { return m_name; }
  teams::SportPicker* sportPicker() const { return m_sports; }
  // The listed teams' ids that are checked, in list order.
  QStringList checkedTeamIds() const;
  bool canMove() const;

 protected:
  void render() override;

 private:
  void listen();
  void showTeams(const std::vector<teams::Team>& listed);
  void toggle(const QString& teamId);
  void refreshButton();
  void submit();
  void leave();

  core::ui::PavTextField* m_name;
  teams::SportPicker* m_sports;
  LeagueIdentityPicker* m_identity;
  core::ui::PavFormSheet* m_sheet;
  QVBoxLayout* m_teamRows;
  std::optional<teams::TeamSport> m_sport;
  QString m_colorHex;
  QSet<QString> m_unchecked;
  std::vector<std::pair<QString, LeagueTickBox*>> m_ticks;
  std::optional<std::vector<teams::Team>> m_listed;
  bool m_moving = false;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>>> m_watch;
};

platform::router::PageBuilder moveTeamsIntoLeaguePage();

}  // namespace qv::leagues
