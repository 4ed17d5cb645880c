#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "features/teams/views/join/pending_invite_hooks.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class EmptyStateCard;
class PavButton;
class PavTextButton;
}  // namespace qv::core::ui

namespace qv::teams {

class InviteCodeInput;
class JoinConfirmView;

// Joining a team with an invite code, typed or carried by a join link: the
// code is looked up, its team shown, and a signed-in user joins it; a
// league's team code leads on to the league's join page. Going back drops
// the join location kept for after signing in.
class JoinTeamScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  JoinTeamScreen(std::optional<QString> code, PendingInviteHooks hooks, QWidget* parent = nullptr);

  // Each null unless that state is shown.
  InviteCodeInput* codeInput() const { return m_input; }
  core::ui::PavButton* enterButton() const { return m_enter; }
  JoinConfirmView* confirmView() const { return m_confirm; }
  // For a league's team code: its card, and "Continue" to the league's join page.
  core::ui::EmptyStateCard* leagueCard() const { return m_leagueCard; }
  core::ui::PavButton* leagueContinueButton() const { return m_leagueContinue; }
  core::ui::EmptyStateCard* problemCard() const { return m_problem; }
  core::ui::PavTextButton* tryAgainButton() const { return m_tryAgain; }
  QWidget* backButton() const { return m_back; }
  // The code being looked at; none while one is being entered.
  std::optional<QString> code() const { return m_code; }

  void lookUp(const QString& code);
  void tryAnotherCode();
  void back();

 protected:
  void render() override;

 private:
  // Replaces the body with what `make` builds, unless `key` is shown.
  void showBody(const QString& key, const std::function<QWidget*()>& make);
  QWidget* entryView();
  QWidget* problem(const QString& title, const QString& body);
  QWidget* leagueCodeView(const QString& code, const QString& league);
  void openLeagueJoin(const QString& code);

  std::optional<QString> m_code;
  QString m_typed;
  PendingInviteHooks m_hooks;
  QString m_shownKey;
  QWidget* m_back;
  QWidget* m_body;
  InviteCodeInput* m_input = nullptr;
  core::ui::PavButton* m_enter = nullptr;
  JoinConfirmView* m_confirm = nullptr;
  core::ui::EmptyStateCard* m_leagueCard = nullptr;
  core::ui::PavButton* m_leagueContinue = nullptr;
  core::ui::EmptyStateCard* m_problem = nullptr;
  core::ui::PavTextButton* m_tryAgain = nullptr;
};

// The page of "/join" with its `code` query value.
platform::router::PageBuilder joinTeamPage(PendingInviteHooks hooks);

}  // namespace qv::teams
