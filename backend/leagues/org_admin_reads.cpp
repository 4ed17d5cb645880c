/*
 * Turns ids into document references for the league callables, and reads admin records and the
 * clock in the form those callables store. The reference helpers build paths without reading
 * anything; fetching the document is left to the caller, whose snapshot readAdmin then judges.
 */
#include "backend/leagues/org_admin_reads.h"

#include <chrono>
#include <exception>

#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "features/leagues/models/league_paths.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::leagues {

namespace docdb = platform::docdb;

core::DateTime timeNow(platform::async::Clock& clock) {
  // The cast drops what is finer than a microsecond: 1,500,700 ns becomes 1,500 microseconds.
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
  return core::DateTime::fromMicrosecondsSinceEpoch(micros.count());
}

docdb::DocumentReference adminDocument(docdb::Database& trusted, const QString& orgId, const QString& uid) {
  return trusted.collection(QString::fromLatin1(qv::leagues::kOrganizationsCollection))
      .doc(orgId)
      .collection(QString::fromLatin1(qv::leagues::kAdminsCollection))
      .doc(uid);
}

docdb::DocumentReference userDocument(docdb::Database& trusted, const QString& uid) {
  return trusted.collection(QString::fromLatin1(qv::accounts::kUsersCollection)).doc(uid);
}

std::optional<qv::leagues::OrgAdmin> readAdmin(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    qv::leagues::OrgAdmin admin = core::fromData<qv::leagues::OrgAdmin>(snapshot.data());
    if (admin.uid != snapshot.id()) return std::nullopt;
    return admin;
  } catch (const std::exception&) {
    // A damaged record counts as no admin instead of failing the request, so redeemOrgInvite can
    // replace it.
    return std::nullopt;
  }
}

}  // namespace qv::backend::leagues
