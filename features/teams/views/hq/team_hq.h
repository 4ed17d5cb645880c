#pragma once

#include <QAbstractAnimation>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/display/async_value_view.h"
#include "features/dues/models/team_ledger.h"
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

// The season's dues on HQ: the team dues card over the ledger (a player's
// own figures for a player), "DUES" / "No payment requests yet." while the
// season has none, a spinner while the ledger first loads and the error card
// when it fails.
class HqDuesCard : public platform::state::ConsumerWidget {
 public:
  HqDuesCard(QString teamId, bool isManager, QWidget* parent = nullptr);

 protected:
  void render() override;

 private:
  QWidget* build(const dues::TeamLedger& ledger);

  QString m_teamId;
  bool m_isManager = false;
  std::optional<QString> m_uid;
  core::ui::AsyncValueView<dues::TeamLedger>* m_view = nullptr;
};

// The running season on one screen: the next event, dues and the open
// poll, the schedule, the roster's availability and the chat.
class TeamHqPage : public QWidget {
 public:
  TeamHqPage(QString teamId, QString seasonId, std::vector<TeamMember> playingMembers, bool isManager,
             const TeamHqCards& cards, QWidget* parent = nullptr);
  // The page's three blocks, in order.
  const std::vector<QWidget*>& blocks() const { return m_blocks; }
  // Each block's entry, pause included, in block order; each goes once it
  // has run (none before the page is first shown).
  const std::vector<QPointer<QAbstractAnimation>>& entries() const { return m_entries; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<QWidget*> m_blocks;
  std::vector<QPointer<QAbstractAnimation>> m_entries;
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
