/*
 * Guards shared by the dues callables, both of which report failure by throwing a
 * FunctionsException with a code the client can act on. The role check reads the caller's member
 * document afresh on each call, so a changed role counts from the next call.
 */
#include "backend/dues/dues_callers.h"

#include "backend/dues/dues_documents.h"
#include "core/records/record.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::dues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using platform::functions::FunctionsException;

}  // namespace

async::Task<qv::teams::TeamMember> requireManager(docdb::Database& trusted, QString teamId, QString uid) {
  const docdb::DocumentReference member =
      teamDocument(trusted, teamId).collection(QString::fromLatin1(qv::teams::kMembersCollection)).doc(uid);
  async::Task<docdb::DocumentSnapshot> reading = member.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  std::optional<qv::teams::TeamMember> record;
  // A record that does not parse is treated like a missing one, so damaged data denies access
  // instead of surfacing as another error.
  try {
    if (snapshot.exists()) record = core::fromData<qv::teams::TeamMember>(snapshot.data());
  } catch (const std::exception&) {
    record.reset();
  }
  // The uid inside the record must also match the one it is stored under; a document filed under
  // the wrong uid grants nothing.
  if (!record || record->uid != uid || !qv::teams::isManagerRole(record->role)) {
    throw FunctionsException(QStringLiteral("permission-denied"),
                             QStringLiteral("Only the team's managers can do that."));
  }
  co_return qv::teams::TeamMember(*record);
}

void refuseArgument(const QString& message) { throw FunctionsException(QStringLiteral("invalid-argument"), message); }

}  // namespace qv::backend::dues
