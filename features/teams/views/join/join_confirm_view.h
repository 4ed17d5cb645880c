#pragma once

#include <QString>
#include <optional>

#include "features/teams/data/team_function_results.h"
#include "features/teams/views/join/pending_invite_hooks.h"
#include "platform/state/consumer_widget.h"

namespace qv::core::ui {
class PavButton;
}

namespace qv::teams {

// A valid code's team, and how to join it: signed in, "Join team" redeems
// the code and goes on to the team (its home page for one who already
// belonged, else the profile set-up); signed out, creating an account or
// logging in, with the join location kept for afterwards.
class JoinConfirmView : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  JoinConfirmView(QString code, InviteInfo invite, PendingInviteHooks hooks, QWidget* parent = nullptr);

  // Signed in: "Join team"; signed out: "Create an account".
  core::ui::PavButton* mainButton() const { return m_main; }
  // "Log in", signed out only.
  core::ui::PavButton* logInButton() const { return m_logIn; }
  QStringList lines() const { return m_lines; }

 protected:
  void render() override;
  void showEvent(QShowEvent* event) override;

 private:
  void build(bool signedIn, const std::optional<QString>& accountEmail);
  void join();
  void leaveToSignIn(const QString& route);
  void joined(const platform::state::AsyncValue<std::optional<JoinResult>>& state);

  QString m_code;
  InviteInfo m_invite;
  PendingInviteHooks m_hooks;
  std::optional<std::pair<bool, std::optional<QString>>> m_builtFor;
  bool m_joining = false;
  core::ui::PavButton* m_main = nullptr;
  core::ui::PavButton* m_logIn = nullptr;
  QStringList m_lines;
  platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<JoinResult>>> m_reaction;
};

}  // namespace qv::teams
