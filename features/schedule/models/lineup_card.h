#pragma once

#include <QList>
#include <QString>

#include "core/records/record.h"

namespace qv::schedule {

// One line of a shared lineup: a unit's short name and who plays where.
struct LineupCardRow {
  QString label;
  QString text;

  QV_RECORD(LineupCardRow, QV_F(label), QV_F(text))
};

// The summary a team-chat message carries in `lineupCard`, fixed when the
// lineup is shared; it leads back to the event's lineup.
struct LineupCard {
  QString eventId;
  QString seasonId;
  QString header;
  QList<LineupCardRow> rows;

  QV_RECORD(LineupCard, QV_F(eventId), QV_F(seasonId), QV_F(header), QV_F(rows))
};

}  // namespace qv::schedule
