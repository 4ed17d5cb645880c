/*
 * Gives the backend one place where the paths of team, member, invite, roster, user and league
 * documents are put together, along with the current time in the records' format. The longer paths
 * build on teamDocument, so a change there moves everything below a team. The path functions
 * return references only; reading or writing is left to the caller.
 */
#include "backend/teams/team_documents.h"

#include <chrono>

#include "features/teams/models/team_paths.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"

namespace qv::backend::teams {

namespace docdb = platform::docdb;
using namespace qv::teams;

docdb::DocumentReference teamDocument(docdb::Database& trusted, const QString& teamId) {
  return trusted.collection(QString::fromLatin1(kTeamsCollection)).doc(teamId);
}

// The uid is the document's id, so membership can be checked by reading one path, such as
// teams/t1/members/<uid>, without a query.
docdb::DocumentReference memberDocument(docdb::Database& trusted, const QString& teamId, const QString& uid) {
  return membersCollection(trusted, teamId).doc(uid);
}

docdb::CollectionReference membersCollection(docdb::Database& trusted, const QString& teamId) {
  return teamDocument(trusted, teamId).collection(QString::fromLatin1(kMembersCollection));
}

docdb::CollectionReference invitesCollection(docdb::Database& trusted, const QString& teamId) {
  return teamDocument(trusted, teamId).collection(QString::fromLatin1(kPendingInvitesCollection));
}

// Gives, for example, teams/t1/seasons/s1/rosterEntries/<uid>: one entry per person and season.
docdb::DocumentReference rosterEntryDocument(docdb::Database& trusted, const QString& teamId, const QString& seasonId,
                                             const QString& uid) {
  return teamDocument(trusted, teamId)
      .collection(QString::fromLatin1(kSeasonsCollection))
      .doc(seasonId)
      .collection(QString::fromLatin1(kRosterEntriesCollection))
      .doc(uid);
}

docdb::DocumentReference userDocument(docdb::Database& trusted, const QString& uid) {
  return trusted.collection(QStringLiteral("users")).doc(uid);
}

docdb::DocumentReference leagueDocument(docdb::Database& trusted, const QString& orgId) {
  return trusted.collection(QStringLiteral("organizations")).doc(orgId);
}

core::DateTime nowOf(const platform::async::Clock& clock) {
  // The cast drops whatever is finer than a microsecond: 1,999 nanoseconds become 1 microsecond.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
}

}  // namespace qv::backend::teams
