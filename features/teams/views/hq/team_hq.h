#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "features/schedule/views/hq/team_hq_card_pair.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "features/teams/views/common/hq_card_placeholder.h"
#include "platform/router/route.h"
#include "platform/state/consumer_widget.h"

namespace qv::teams {

// Two HQ panes: side by side 2:1 from 700 wide, else stacked.
using TwoPaneRow = schedule::TeamHqCardPair;

// The cards other features draw for the page, given the team id; a card
// left out shows its placeholder (the chat) or nothing (the league
// announcements).
struct TeamHqCards {
  std::function<QWidget*(const QString& teamId)> chatCard;
  std::function<QWidget*(const QString& teamId)> announcementStrip;
};

// The season's dues on HQ: the team dues card over the ledger, or "DUES" /
// "No payment requests yet." while the season has none.
class HqDuesCard : public platform::state::ConsumerWidget {
 public:
  explicit HqDuesCard(QString teamId, QWidget* parent = nullptr);

 protected:
  void render() override;

 private:
  QString m_teamId;
  QWidget* m_content = nullptr;
  int m_shownRequests = -2;
};

// The running season on one screen: the next event, dues and the open
// poll, the schedule, the roster's availability and the chat.
class TeamHqPage : public QWidget {
 public:
  TeamHqPage(QString teamId, QString seasonId, std::vector<TeamMember> playingMembers, bool isManager,
             const TeamHqCards& cards, QWidget* parent = nullptr);
  // The page's three blocks, in order.
  const std::vector<QWidget*>& blocks() const { return m_blocks; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<QWidget*> m_blocks;
  bool m_animated = false;
};

// The "teamHq" tab: the page for the running season, else the no-season
// card.
class TeamHqTab : public platform::state::ConsumerWidget {
  Q_OBJECT
 public:
  TeamHqTab(QString teamId, TeamHqCards cards, QWidget* parent = nullptr);

 protected:
  void render() override;

 private:
  QWidget* contentFor(const Team& team, const std::vector<TeamMember>& members);
  QString m_teamId;
  TeamHqCards m_cards;
  QWidget* m_view;
  std::optional<QString> m_shownKey;
};

platform::router::PageBuilder teamHqPage(TeamHqCards cards = {});

}  // namespace qv::teams
