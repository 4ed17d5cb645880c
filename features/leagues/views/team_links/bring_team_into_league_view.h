#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/leagues/models/league_team_candidate.h"
#include "features/teams/views/join/pending_invite_hooks.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavButton;
template <class T>
class AsyncValueView;
}  // namespace qv::core::ui

namespace qv::leagues {

// One team the user manages, to choose: a team already in a league is
// dimmed, says so and cannot be chosen.
class ManagedTeamChoiceRow : public QWidget {
  Q_OBJECT

 public:
  ManagedTeamChoiceRow(const LeagueTeamCandidate& candidate, bool chosen, std::function<void()> choose,
                       QWidget* parent = nullptr);
  bool isChoosable() const { return m_choosable; }
  bool isChosen() const { return m_checked && !m_checked->isHidden(); }
  void setChosen(bool chosen);

 private:
  bool m_choosable;
  QWidget* m_checked = nullptr;
  QWidget* m_unchecked = nullptr;
};

// A valid league team code's page body: signed in, the teams the user
// manages and the Join button; signed out, the way to an account that keeps
// the code waiting.
class BringTeamIntoLeagueView : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  BringTeamIntoLeagueView(QString code, QString leagueName, teams::PendingInviteHooks hooks, QWidget* parent = nullptr);

  const std::optional<QString>& chosenTeam() const { return m_chosen; }

 protected:
  void render() override;

 private:
  void listen();
  void rebuildForSignIn(bool signedIn);
  QWidget* teamList(const std::vector<LeagueTeamCandidate>& candidates);
  void choose(const QString& teamId);
  void refreshJoin();
  void join();
  void signUpOrIn(const QString& route);
  void joined(const LeagueTeamJoinResult& result);

  QString m_code;
  QString m_leagueName;
  teams::PendingInviteHooks m_hooks;
  std::optional<bool> m_signedIn;
  bool m_running = false;
  std::optional<QString> m_chosen;
  QVBoxLayout* m_body;
  core::ui::AsyncValueView<std::vector<LeagueTeamCandidate>>* m_teams = nullptr;
  std::optional<platform::state::AsyncValue<std::vector<LeagueTeamCandidate>>> m_shownTeams;
  std::vector<std::pair<QString, ManagedTeamChoiceRow*>> m_rows;
  core::ui::PavButton* m_join = nullptr;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<LeagueTeamJoinResult>>>>
      m_watch;
};

// /leagues/join with the pending invite location of a code.
QString joinLeagueTeamLocation(const QString& code);
// The success line of a join: the answer's league name, else the lookup's.
QString leagueTeamJoinedMessage(const LeagueTeamJoinResult& result, const QString& lookupName);

}  // namespace qv::leagues
