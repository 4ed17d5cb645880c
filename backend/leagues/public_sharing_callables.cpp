/*
 * Turns a league's public sharing on and off by storing or removing its share id. Both callables
 * first settle that the caller is an admin of an active league. Enabling answers the id already
 * held if there is one; otherwise it draws a free one and stores it in a transaction that looks
 * again. An id thus stays the same until sharing is disabled.
 */
#include "backend/leagues/public_sharing_callables.h"

#include <functional>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "core/records/record.h"
#include "features/leagues/models/organization.h"
#include "platform/auth/secure_random.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/transaction.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

const QString kShareIdKey = QStringLiteral("publicShareId");

// A share id no league holds yet.
async::Task<QString> freshShareId(docdb::Database& trusted) {
  while (true) {
    const QString shareId = generateShareId();
    const docdb::Query holders = trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection))
                                     .where(kShareIdKey, docdb::FilterOp::Equal, shareId)
                                     .limit(1);
    // An id that a league already holds is dropped and another drawn; one holder is enough to
    // tell, hence the limit of 1.
    const docdb::QuerySnapshot held = co_await holders.get();
    if (held.docs().empty()) co_return shareId;
  }
}

}  // namespace

QString generateShareId() {
  // The alphabet is 62 letters and digits, none of which needs escaping in a link.
  return platform::auth::randomText(kShareIdLength,
                                    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"));
}

async::Task<QVariantMap> enableOrgPublicSharing(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  // Asking again answers the same id and writes nothing.
  if (found.organization.publicShareId)
    co_return QVariantMap{{QStringLiteral("shareId"), *found.organization.publicShareId}};

  // Drawn before the transaction, whose body then touches the league document alone.
  async::Task<QString> making = freshShareId(trusted);
  const QString fresh = co_await making;
  // Read again inside the transaction: an id another admin set meanwhile
  // is kept, so a link already copied stays good.
  std::function<async::Task<QString>(docdb::Transaction&)> body =
      [&trusted, orgId, fresh](docdb::Transaction& transaction) -> async::Task<QString> {
    const docdb::DocumentReference league = leagueRef(trusted, orgId);
    const docdb::DocumentSnapshot snapshot = co_await transaction.get(league);
    // The league may have been deleted or archived since the admin check, so both are tested again
    // on this snapshot.
    if (!snapshot.exists()) failLeagueNotFound();
    const auto organization = core::fromData<qv::leagues::Organization>(snapshot.data(), orgId);
    if (organization.status != qv::leagues::OrgStatus::active) failLeagueArchived();
    // If two admins enable at once and the other's id X is stored first, this call drops its own Y
    // and answers X too.
    if (organization.publicShareId) co_return *organization.publicShareId;
    transaction.update(league, {{kShareIdKey, fresh}});
    co_return fresh;
  };
  async::Task<QString> enabling = trusted.runTransaction(std::move(body));
  const QString shareId = co_await enabling;
  co_return QVariantMap{{QStringLiteral("shareId"), shareId}};
}

async::Task<QVariantMap> disableOrgPublicSharing(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  // Awaited for its refusals; the league it answers is not needed.
  co_await checking;
  const docdb::DocumentReference league = leagueRef(trusted, orgId);
  // Removes the field instead of blanking it, so publicShareId reads as absent and enabling later
  // draws a new id.
  async::Task<> updating = league.update({{kShareIdKey, docdb::FieldValue::deleteField()}});
  co_await updating;
  co_return QVariantMap{};
}

}  // namespace qv::backend::leagues
