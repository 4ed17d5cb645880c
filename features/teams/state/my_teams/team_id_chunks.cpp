/*
 * Drops repeated team ids and cuts a list of ids into query-sized pieces, keeping their order.
 */
#include "features/teams/state/my_teams/team_id_chunks.h"

#include <QSet>

namespace qv::teams {

QList<QString> uniqueTeamIds(const QList<QString>& ids) {
  QSet<QString> seen;
  QList<QString> unique;
  for (const QString& id : ids) {
    if (seen.contains(id)) continue;
    seen.insert(id);
    unique << id;
  }
  return unique;
}

QList<QList<QString>> chunkTeamIds(const QList<QString>& ids) {
  QList<QList<QString>> chunks;
  // 65 ids start chunks at 0, 30 and 60; mid() stops at the end, leaving 5.
  for (qsizetype start = 0; start < ids.size(); start += kTeamIdsPerQuery) chunks << ids.mid(start, kTeamIdsPerQuery);
  return chunks;
}

}  // namespace qv::teams
