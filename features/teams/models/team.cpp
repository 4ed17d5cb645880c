#include "features/teams/models/team.h"

namespace qv::teams {

// Records ignore a stored key field whenever the document id is given.
Team teamFromData(platform::docdb::Map data, const QString& documentId) {
  return core::fromData<Team>(data, documentId);
}

}  // namespace qv::teams
