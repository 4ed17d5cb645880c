/*
 * Files a report about a team member on behalf of another member. reportMember runs as a
 * coroutine: it reads its arguments, looks up the caller and then the reported person among the
 * team's members, applies the send limit, and only then writes one new document. A failed check
 * throws FunctionsException, so a refused request leaves nothing stored.
 */
#include "backend/teams/report_member_callable.h"

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
#include "backend/teams/team_documents.h"
#include "core/records/record.h"
#include "features/teams/models/report.h"
#include "platform/docdb/database.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

namespace async = platform::async;
namespace docdb = platform::docdb;
using platform::functions::FunctionsException;

namespace {

// Only the existence of the member document decides; the role is not looked at. The two ids are
// taken by value so that the coroutine holds its own copies while the read is pending, whereas the
// database is a reference and must outlive the task.
async::Task<bool> holdsMembership(docdb::Database& trusted, QString teamId, QString uid) {
  const docdb::DocumentReference member = memberDocument(trusted, teamId, uid);
  async::Task<docdb::DocumentSnapshot> reading = member.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  co_return snapshot.exists();
}

}  // namespace

async::Task<QVariantMap> reportMember(BackendServices& services, CallableRequest request) {
  const QString caller = requireSignedIn(request).uid;
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const QString uid = requireDocumentId(request.data, QStringLiteral("uid"));
  docdb::Database& trusted = services.database;
  async::Task<bool> callerChecking = holdsMembership(trusted, teamId, caller);
  // The caller goes first, so someone outside the team gets the same "permission-denied" whichever
  // uid they name.
  if (!co_await callerChecking)
    throw FunctionsException(QStringLiteral("permission-denied"), QStringLiteral("You are not on this team."));
  async::Task<bool> reportedChecking = holdsMembership(trusted, teamId, uid);
  if (!co_await reportedChecking)
    throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("They are not on this team."));
  // Runs after both membership checks, so a request they refuse never reaches the limit.
  send_limits::requireReport(services.limits, caller);

  const qv::teams::Report report{.reporterUid = caller,
                                 .kind = qv::teams::ReportKind::member,
                                 .teamId = teamId,
                                 .reportedUid = uid,
                                 .createdAt = nowOf(services.clock)};
  const docdb::DocumentReference stored = trusted.collection(QString::fromLatin1(qv::teams::kReportsCollection)).doc();
  docdb::Map data = core::toData(report);
  const docdb::SetOptions whole;
  co_await stored.set(std::move(data), whole);
  co_return QVariantMap{};
}

}  // namespace qv::backend::teams
