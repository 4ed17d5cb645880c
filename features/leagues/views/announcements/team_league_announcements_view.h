#pragma once

#include <QMargins>
#include <QString>

#include "features/leagues/models/team_league_announcement.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::leagues {

// One delivered announcement, tinted with the theme's secondary colour: the
// "LEAGUE ANNOUNCEMENT" label, the title (two lines at most) and the
// message (four at most). It does nothing when tapped.
class TeamLeagueAnnouncementCard : public QWidget {
 public:
  explicit TeamLeagueAnnouncementCard(const TeamLeagueAnnouncement& announcement, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The two newest announcements the team's league sent it, 10 apart; hidden
// (taking no room) while they load, when they fail and when there are none.
class TeamLeagueAnnouncementsView : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit TeamLeagueAnnouncementsView(QString teamId, QMargins padding = {}, QWidget* parent = nullptr);

  // Follows another team (the team shell switching teams).
  void setTeamId(const QString& teamId);
  // Takes no room whatever it holds while standing aside: the shell's strip
  // above Team HQ, which shows the same announcements under its title.
  void setStandingAside(bool aside);

 protected:
  void render() override;

 private:
  QString m_teamId;
  bool m_standingAside = false;
  QVBoxLayout* m_cards;
  std::optional<std::vector<TeamLeagueAnnouncement>> m_shown;
};

// The team shell's strip above every tab page: the team's league
// announcements with the page's side margins.
class TeamAnnouncementStrip : public TeamLeagueAnnouncementsView {
  Q_OBJECT

 public:
  explicit TeamAnnouncementStrip(QString teamId, QWidget* parent = nullptr);
};

}  // namespace qv::leagues
