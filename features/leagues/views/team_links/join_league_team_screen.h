#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "features/teams/views/join/pending_invite_hooks.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

namespace qv::teams {
class InviteCodeInput;
}

namespace qv::leagues {

// The code as it is looked up: trimmed and in capitals; none when empty.
std::optional<QString> leagueJoinCode(const std::optional<QString>& typed);

// /leagues/join: enter a league team code, see whether it still works,
// then pick one of the teams one manages to bring into that league.
class JoinLeagueTeamScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  JoinLeagueTeamScreen(std::optional<QString> code, teams::PendingInviteHooks hooks, QWidget* parent = nullptr);

  const std::optional<QString>& code() const { return m_code; }

 protected:
  void render() override;

 private:
  void showBody(const QString& key, const std::function<QWidget*()>& make);
  QWidget* entryView();
  QWidget* invalidView();
  void lookUp(const QString& typed);
  void tryAnotherCode();
  void back();

  std::optional<QString> m_code;
  QString m_typed;
  teams::PendingInviteHooks m_hooks;
  QWidget* m_body;
  QString m_shownKey;
};

platform::router::PageBuilder joinLeagueTeamPage(teams::PendingInviteHooks hooks);

}  // namespace qv::leagues
