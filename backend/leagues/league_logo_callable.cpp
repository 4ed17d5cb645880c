/*
 * Takes a league logo from an admin's request, stores it as a file and records its address on the
 * league. The checks run from cheap to costly: sign-in, a well-formed orgId, the role in an active
 * league, the declared type, and last the decoding of the image. It shares the team photo's
 * decoder and turns that decoder's problems into logo messages. Each refusal leaves by exception
 * before anything is stored.
 */
#include "backend/leagues/league_logo_callable.h"

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/files/file_server.h"
#include "backend/files/file_store.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "backend/teams/photo/team_photo.h"
#include "platform/docdb/document_reference.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

const QString kJpeg = QStringLiteral("image/jpeg");

// Being noreturn, it lets the switch below go without breaks and checkedLogo end without a return.
[[noreturn]] void failLogo(const QString& message) { failLeague(QStringLiteral("invalid-argument"), message); }

QByteArray checkedLogo(const QString& base64) {
  qv::backend::teams::TeamPhoto logo = qv::backend::teams::decodeTeamPhoto(base64);
  // The move is spelled out because a member of a local is not moved from implicitly on return;
  // without it the whole image would be copied.
  if (!logo.problem) return std::move(logo.jpeg);
  switch (*logo.problem) {
    case qv::backend::teams::TeamPhotoProblem::notBase64: failLogo(QStringLiteral("The logo must be standard Base64."));
    case qv::backend::teams::TeamPhotoProblem::tooLarge:
      failLogo(QStringLiteral("The logo is too large; the limit is 4 MB."));
    case qv::backend::teams::TeamPhotoProblem::notJpeg: failLogo(QStringLiteral("The logo must be a JPEG image."));
  }
  // Reached only by a problem value that none of the cases names.
  failLogo(QStringLiteral("The logo could not be read."));
}

}  // namespace

async::Task<QVariantMap> uploadOrgLogo(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  // The role first: a stranger's upload is not even decoded.
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  // The result is not needed; awaiting it is what raises the refusal.
  co_await checking;
  if (requireString(request.data, QStringLiteral("contentType")) != kJpeg)
    failLogo(QStringLiteral("contentType must be image/jpeg."));
  const QByteArray logo = checkedLogo(requireString(request.data, QStringLiteral("imageBase64")));
  // Stored before the league is updated, so logoUrl does not name a file that is yet to be
  // written.
  const QString fileName = services.files.store(logo, kJpeg);
  const QString logoUrl = files::FileServer::fileReference(fileName);
  const docdb::DocumentReference league = leagueRef(trusted, orgId);
  async::Task<> updating = league.update({{QStringLiteral("logoUrl"), logoUrl}});
  co_await updating;
  co_return QVariantMap{{QStringLiteral("logoUrl"), logoUrl}};
}

}  // namespace qv::backend::leagues
