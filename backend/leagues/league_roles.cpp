/*
 * Finds out what a caller is in a league and refuses those whose role or league does not fit the
 * call. callerInLeague does the reading, and the require functions build on it, each adding one
 * check and passing the league on so that their caller need not read it again. Refusals are raised
 * by the fail functions, so a returned value means that the checks passed.
 */
#include "backend/leagues/league_roles.h"

#include <exception>
#include <optional>

#include "backend/leagues/league_errors.h"
#include "core/records/record.h"
#include "features/leagues/models/league_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::Organization;

// A missing document and one that does not parse both come back empty, so callers have one case to
// handle.
template <class R>
std::optional<R> readAs(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    return core::fromData<R>(snapshot.data(), snapshot.id());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A malformed id names no league.
std::optional<docdb::DocumentReference> leagueReference(docdb::Database& trusted, const QString& orgId) {
  try {
    return trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection)).doc(orgId);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// The ids are taken by value because a coroutine can outlive its caller's temporaries; the
// database is held by reference and must last until the task ends.
async::Task<CallerInLeague> callerInLeague(docdb::Database& trusted, QString orgId, QString uid) {
  const std::optional<docdb::DocumentReference> league = leagueReference(trusted, orgId);
  if (!league) failLeagueNotFound();
  const docdb::DocumentSnapshot leagueSnapshot = co_await league->get();
  const std::optional<Organization> organization = readAs<Organization>(leagueSnapshot);
  if (!organization) failLeagueNotFound();
  CallerInLeague found{.organization = *organization};
  // Asked first without an admin record: if the league document alone settles the role, the second
  // read is saved.
  found.role = qv::leagues::leagueRoleOf(*organization, nullptr, uid);
  if (found.role != LeagueRole::none) co_return found;
  // Such a uid cannot be a document id; "a/b", for one, would split into two path segments. The
  // caller simply has no role.
  if (uid.isEmpty() || uid.contains(u'/') || uid == QLatin1String(".") || uid == QLatin1String("..")) co_return found;
  const docdb::DocumentReference adminRef =
      league->collection(QString::fromLatin1(qv::leagues::kAdminsCollection)).doc(uid);
  const docdb::DocumentSnapshot adminSnapshot = co_await adminRef.get();
  const docdb::Map admin = adminSnapshot.exists() ? adminSnapshot.data() : docdb::Map{};
  // A null record stands for no admin document, which differs from a document with no fields.
  found.role = qv::leagues::leagueRoleOf(*organization, adminSnapshot.exists() ? &admin : nullptr, uid);
  co_return found;
}

async::Task<CallerInLeague> requireLeagueAdmin(docdb::Database& trusted, QString orgId, QString uid) {
  async::Task<CallerInLeague> reading = callerInLeague(trusted, orgId, uid);
  CallerInLeague found = co_await reading;
  if (found.role == LeagueRole::none) failNotLeagueAdmin();
  co_return found;
}

// The role is judged before the status, so a stranger to an archived league hears that they are no
// admin, not that it is archived.
async::Task<CallerInLeague> requireActiveLeagueAdmin(docdb::Database& trusted, QString orgId, QString uid) {
  async::Task<CallerInLeague> checking = requireLeagueAdmin(trusted, orgId, uid);
  CallerInLeague found = co_await checking;
  if (found.organization.status != qv::leagues::OrgStatus::active) failLeagueArchived();
  co_return found;
}

// Does not look at the status: the owner of an archived league passes, and a caller that needs an
// active one must check organization.status itself.
async::Task<CallerInLeague> requireLeagueOwner(docdb::Database& trusted, QString orgId, QString uid) {
  async::Task<CallerInLeague> reading = callerInLeague(trusted, orgId, uid);
  CallerInLeague found = co_await reading;
  if (found.role != LeagueRole::owner) failNotLeagueOwner();
  co_return found;
}

}  // namespace qv::backend::leagues
