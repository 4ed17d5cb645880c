#pragma once

#include <QString>

#include "features/leagues/models/public_league_view.h"
#include "platform/state/consumer_widget.h"

class QVBoxLayout;

namespace qv::leagues {

// The league's mark and name; on wide screens also "PUBLIC VIEW · SHARED LINK".
QWidget* publicLeagueHeader(const PublicLeagueView& league, bool wide);
// One card per game in the order given: the date line (or "DATE TBD"),
// "home vs away", the location and the final score when there is one.
QWidget* publicScheduleList(const std::vector<PublicLeagueGame>& games);
// The standings the games' final scores give.
QWidget* publicStandingsTable(const std::vector<PublicLeagueGame>& games);
// "SAT, MAR 7 · 7:05 PM" in the viewer's local time, or "DATE TBD".
QString publicGameDateLine(const PublicLeagueGame& game);

// What anyone with a league's shared link sees, signed in or not: its name
// and mark, its games and the standings they give, read-only. Everything
// comes from one getPublicOrgView call; Schedule and Standings switch in
// place over the same answer.
class PublicLeagueViewScreen : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit PublicLeagueViewScreen(QString shareId, QWidget* parent = nullptr);

  bool showsStandings() const { return m_standings; }

 protected:
  void render() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString m_shareId;
  bool m_standings = false;
  bool m_wide = false;
  QVBoxLayout* m_layout;
};

}  // namespace qv::leagues
