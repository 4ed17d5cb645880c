/*
 * Reads a user's stored display name. A missing field, a value that is not a string and a blank
 * string all give none; a name with other characters comes back untrimmed.
 */
#include "backend/teams/member_names.h"

#include "backend/teams/team_documents.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::teams {

platform::async::Task<std::optional<QString>> storedDisplayName(platform::docdb::Database& trusted, QString uid) {
  const platform::docdb::DocumentReference userRef = userDocument(trusted, uid);
  const platform::docdb::DocumentSnapshot user = co_await userRef.get();
  const platform::docdb::Value* name = user.get(QStringLiteral("displayName"));
  if (!name || name->type() != platform::docdb::ValueType::String || name->toString().trimmed().isEmpty()) {
    co_return std::nullopt;
  }
  co_return QString(name->toString());
}

}  // namespace qv::backend::teams
