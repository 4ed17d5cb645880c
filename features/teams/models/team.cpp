#include "features/teams/models/team.h"

namespace qv::teams {

Team teamFromData(platform::docdb::Map data, const QString& documentId) {
  data.erase(QStringLiteral("id"));
  return core::fromData<Team>(data, documentId);
}

}  // namespace qv::teams
