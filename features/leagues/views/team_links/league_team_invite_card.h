#pragma once

#include <QString>

#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::core::ui {
class PavButton;
}

namespace qv::leagues {

// The join link of a league team code: /leagues/join?code=... on the app's
// web host.
QString leagueTeamJoinLink(const QString& code);
QString leagueTeamShareSubject(const QString& leagueName);
QString leagueTeamShareText(const QString& leagueName, const QString& code);

// Makes a league team code and shares or copies its join link. The code
// lives as long as the card: shown again, the card starts without one.
class LeagueTeamInviteCard : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  LeagueTeamInviteCard(QString orgId, QString leagueName, QWidget* parent = nullptr);

 protected:
  void render() override;

 private:
  void listen();
  void showCode(const std::optional<QString>& code);
  void share(const QString& code);
  void copyLink(const QString& code);

  QString m_orgId;
  QString m_leagueName;
  core::ui::PavButton* m_create;
  QVBoxLayout* m_codeBox;
  std::optional<QString> m_shownCode;
  std::optional<platform::state::ProviderSubscription<platform::state::AsyncValue<std::optional<QString>>>> m_watch;
};

}  // namespace qv::leagues
