#pragma once

#include <QString>
#include <QWidget>

#include "features/schedule/models/lineup_card.h"

namespace qv::schedule {

// A shared lineup inside a team-chat message, at most 420 wide: the header,
// a line per row, and "View full lines", which opens the event's lineup.
class LineupChatCard : public QWidget {
  Q_OBJECT
 public:
  LineupChatCard(QString teamId, LineupCard card, QWidget* parent = nullptr);

  // Opens "event-detail" of the card's event on its "lines" tab.
  void openFullLines();

 private:
  QString m_teamId;
  LineupCard m_card;
};

}  // namespace qv::schedule
