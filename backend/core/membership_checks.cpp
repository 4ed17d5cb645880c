#include "backend/core/membership_checks.h"

#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/error.h"
#include "platform/docdb/resource_path.h"
#include "platform/docdb/snapshot.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend {

namespace {

using platform::functions::FunctionsException;

const QStringList kTeamRoles{"coach", "admin", "captain", "player"};

FunctionsException denied(const QString& message) {
  return FunctionsException(QStringLiteral("permission-denied"), message);
}

// An id the database accepts as one path segment: not empty, no "/", not
// "." or "..", not a reserved "__x__" id, well-formed text, at most 1500 bytes.
bool isPathSegment(const QString& id) {
  try {
    platform::docdb::paths::checkId(id);
    return true;
  } catch (const platform::docdb::DocDbError&) {
    return false;
  }
}

// The stored role text, or none when the field is absent or not text.
std::optional<QString> storedRole(const platform::docdb::DocumentSnapshot& member) {
  const platform::docdb::Value* role = member.get("role");
  if (!role || role->type() != platform::docdb::ValueType::String) return std::nullopt;
  return role->toString();
}

}  // namespace

platform::async::Task<QString> requireTeamRole(platform::docdb::Database& trusted, QString teamId, QString uid,
                                               QStringList roles) {
  if (!isPathSegment(teamId) || !isPathSegment(uid)) throw denied(QStringLiteral("You're not on this team."));
  const auto member = co_await trusted.doc(QStringLiteral("teams/%1/members/%2").arg(teamId, uid)).get();
  if (!member.exists()) throw denied(QStringLiteral("You're not on this team."));
  QString role = storedRole(member).value_or(QString());
  if (!kTeamRoles.contains(role)) role = QStringLiteral("player");
  if (!roles.isEmpty() && !roles.contains(role)) throw denied(QStringLiteral("Your role on this team can't do that."));
  co_return role;
}

}  // namespace qv::backend
