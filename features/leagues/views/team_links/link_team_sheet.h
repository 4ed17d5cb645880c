#pragma once

#include <QString>
#include <optional>

#include "features/leagues/models/league_team_candidate.h"
#include "platform/state/async_value.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
class PavTextField;
template <class T>
class AsyncValueView;
}  // namespace qv::core::ui

namespace qv::leagues {

// The error of a team-link or team-import action's state in a red
// snackbar; nothing while it refreshes or without an error.
void reportTeamLinkError(const QWidget* context, platform::state::Container& container,
                         const platform::state::AsyncValue<std::optional<QString>>& state);

// The league's three ways in for a team: link one the admin manages that is
// in no league, invite one someone else runs, or create a new one. Closes
// once a team is linked; "Create a new team" closes it with kCreateTeamChoice.
class LinkTeamSheet : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  static constexpr const char* kCreateTeamChoice = "create";

  explicit LinkTeamSheet(QString orgId, QWidget* parent = nullptr);

  bool inviteMode() const { return m_inviteMode; }

 protected:
  void render() override;

 private:
  void listen();
  void showMode();
  QWidget* linkContent(const std::vector<LeagueTeamCandidate>& candidates);
  void setBusy(bool busy);

  QString m_orgId;
  bool m_inviteMode = false;
  std::optional<bool> m_shownInviteMode;
  bool m_busy = false;
  QWidget* m_title = nullptr;
  QWidget* m_body;
  core::ui::AsyncValueView<std::vector<LeagueTeamCandidate>>* m_teams = nullptr;
  std::optional<platform::state::AsyncValue<std::vector<LeagueTeamCandidate>>> m_shownTeams;
  std::vector<QWidget*> m_rows;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>>> m_watch;
};

// A new, empty team inside the league, with the league's sport.
class CreateLeagueTeamSheet : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit CreateLeagueTeamSheet(QString orgId, QWidget* parent = nullptr);

  core::ui::PavTextField* nameField() const { return m_name; }

 protected:
  void render() override;

 private:
  void listen();

  QString m_orgId;
  core::ui::PavTextField* m_name;
  core::ui::PavButton* m_create;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>>> m_watch;
};

// Opens LinkTeamSheet over `context`, then CreateLeagueTeamSheet when asked.
void showLinkTeamSheet(QWidget* context, const QString& orgId);

}  // namespace qv::leagues
