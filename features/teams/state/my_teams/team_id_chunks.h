#pragma once

#include <QList>
#include <QString>

namespace qv::teams {

// The most ids one "in" query may carry on the hosted database.
inline constexpr int kTeamIdsPerQuery = 30;

// Each id once, at its first place.
QList<QString> uniqueTeamIds(const QList<QString>& ids);
// Consecutive chunks of kTeamIdsPerQuery ids, the last one shorter.
QList<QList<QString>> chunkTeamIds(const QList<QString>& ids);

}  // namespace qv::teams
