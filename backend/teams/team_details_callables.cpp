/*
 * Changes two details of a team: its photo and its sport. Both callables check the arguments
 * first, then the caller's role, then the team, and write last. The photo is stored as a file
 * before the team document points at it, while a change of sport collects its writes in one batch
 * that takes effect at the commit.
 */
#include "backend/teams/team_details_callables.h"

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/files/file_server.h"
#include "backend/files/file_store.h"
#include "backend/teams/photo/team_photo.h"
#include "backend/teams/request_values.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "backend/teams/team_role_checks.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

namespace docdb = platform::docdb;
using platform::functions::FunctionsException;
using namespace qv::teams;

namespace {

const QString kJpeg = QStringLiteral("image/jpeg");

// Returns the decoded bytes or throws "invalid-argument" with a message for the problem found. The
// explicit move is needed because a member of a local struct is not moved implicitly on return.
QByteArray checkedTeamPhoto(const QString& base64) {
  TeamPhoto photo = decodeTeamPhoto(base64);
  if (!photo.problem) return std::move(photo.jpeg);
  switch (*photo.problem) {
    case TeamPhotoProblem::notBase64: refuseArgument(QStringLiteral("imageBase64 must be standard Base64."));
    case TeamPhotoProblem::tooLarge: refuseArgument(QStringLiteral("The photo is too large; the limit is 4 MB."));
    case TeamPhotoProblem::notJpeg: refuseArgument(QStringLiteral("The photo must be a JPEG image."));
  }
  // refuseArgument does not return, so the cases above need no break. This call covers a value
  // outside the enumeration and keeps the function from ending without a result.
  refuseArgument(QStringLiteral("The photo could not be read."));
}

}  // namespace

platform::async::Task<QVariantMap> uploadTeamPhoto(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  if (requireString(request.data, QStringLiteral("contentType")) != kJpeg) {
    refuseArgument(QStringLiteral("contentType must be image/jpeg."));
  }
  // Decoded before the first database read, so a malformed or oversized photo is refused without
  // touching the database.
  const QByteArray photo = checkedTeamPhoto(requireString(request.data, QStringLiteral("imageBase64")));
  docdb::Database& trusted = services.database;
  const TeamMember member = co_await requireTeamMember(trusted, teamId, caller.uid);
  if (!isStaffRole(member.role)) {
    throw FunctionsException(QStringLiteral("permission-denied"),
                             QStringLiteral("Only admins, coaches and captains can change the team photo."));
  }
  // The team itself is not needed, only the refusal if it cannot be had. Asking before the store
  // below means such a refusal leaves no file behind.
  co_await requireTeam(trusted, teamId);
  // Stored before the update, so photoUrl never names a file that has yet to be written.
  const QString fileName = services.files.store(photo, kJpeg);
  const QString photoUrl = files::FileServer::fileReference(fileName);
  const docdb::DocumentReference teamRef = teamDocument(trusted, teamId);
  docdb::FieldUpdates photoField{{QStringLiteral("photoUrl"), photoUrl}};
  co_await teamRef.update(std::move(photoField));
  co_return QVariantMap{{QStringLiteral("photoUrl"), photoUrl}};
}

platform::async::Task<QVariantMap> changeTeamSport(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const TeamSport sport = requireEnum<TeamSport>(request.data, QStringLiteral("sport"));
  docdb::Database& trusted = services.database;
  co_await requireAdmin(trusted, teamId, caller.uid);
  const Team team = co_await requireTeam(trusted, teamId);
  // Returns before a batch exists, so choosing the current sport again leaves the positions as
  // they are.
  if (team.sport == sport) co_return QVariantMap{};

  docdb::WriteBatch batch = trusted.batch();
  batch.update(teamDocument(trusted, teamId), {{QStringLiteral("sport"), core::enumName(sport)}});
  // Without a running season only the sport is written. Entries of other seasons keep their
  // positions.
  if (const std::optional<QString> seasonId = runningSeasonId(team)) {
    const docdb::CollectionReference roster = teamDocument(trusted, teamId)
                                                  .collection(QString::fromLatin1(kSeasonsCollection))
                                                  .doc(*seasonId)
                                                  .collection(QString::fromLatin1(kRosterEntriesCollection));
    const docdb::QuerySnapshot entries = co_await roster.get();
    for (const docdb::DocumentSnapshot& entry : entries.docs()) {
      // Removes this one field and leaves the rest: an entry with position "Goalkeeper" and
      // jerseyNumber 1 keeps its number.
      batch.update(entry.reference(), {{QStringLiteral("position"), docdb::FieldValue::deleteField()}});
    }
  }
  // The sport and the cleared positions go in together, so no reader finds the new sport beside
  // positions of the old one.
  co_await batch.commit();
  co_return QVariantMap{};
}

}  // namespace qv::backend::teams
