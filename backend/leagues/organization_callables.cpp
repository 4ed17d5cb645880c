/*
 * Founds a league: checks the request, then writes the new league and what belongs to it in one
 * batch. createOrganization settles the caller and the fields first, so bad input is refused
 * before the database is touched. addFoundedLeague queues the writes apart from the commit, which
 * lets a caller put writes of its own into the same batch; nothing is stored until that caller
 * commits.
 */
#include "backend/leagues/organization_callables.h"

#include <QRegularExpression>
#include <optional>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/leagues/audit_log.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "core/records/enum_names.h"
#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_admin.h"
#include "features/leagues/models/organization.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::kAdminsCollection;
using qv::leagues::kOrganizationsCollection;
using qv::leagues::OrgAdmin;
using qv::leagues::OrgAdminRole;
using qv::leagues::Organization;
using qv::leagues::OrgAuditAction;

constexpr qsizetype kMaxLeagueNameLength = 50;

QString requireLeagueName(const QVariantMap& data) {
  const QString name = requireString(data, QStringLiteral("name")).trimmed();
  // Counted after trimming: "  Lakeshore Rec  " is 17 characters as typed and 13 here. size()
  // counts UTF-16 units, so an emoji may take two of the 50. A blank name is left to
  // requireString.
  if (name.size() > kMaxLeagueNameLength) {
    failLeague(QStringLiteral("invalid-argument"), QStringLiteral("A league name has at most 50 characters."));
  }
  return name;
}

QString requireColorHex(const QVariantMap& data) {
  static const QRegularExpression kColor(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
  const QString color = requireString(data, QStringLiteral("colorHex"));
  // Tests the form alone: "#1F5FA8" passes, "#1F5FA" is a digit short. The letters keep the case
  // they were sent in.
  if (!kColor.match(color).hasMatch()) {
    failLeague(QStringLiteral("invalid-argument"), QStringLiteral("Pick one of the listed colours."));
  }
  return color;
}

}  // namespace

qv::teams::TeamSport requireLeagueSport(const QVariantMap& data) {
  const std::optional<qv::teams::TeamSport> sport =
      core::enumFromName<qv::teams::TeamSport>(requireString(data, QStringLiteral("sport")));
  if (!sport) failLeague(QStringLiteral("invalid-argument"), QStringLiteral("Pick one of the listed sports."));
  return *sport;
}

void addFoundedLeague(BackendServices& services, docdb::WriteBatch& batch, const docdb::DocumentReference& league,
                      const Organization& organization, const std::optional<QString>& ownerName) {
  docdb::Database& trusted = services.database;
  // A league without an ownerUid belongs to whoever created it. The admin record, the user
  // document and the activity entry below share this one uid.
  const QString ownerUid = organization.ownerUid.value_or(organization.createdBy);
  const OrgAdmin owner{
      .uid = ownerUid, .displayName = ownerName, .role = OrgAdminRole::owner, .joinedAt = organization.createdAt};
  batch.set(league, core::toData(organization));
  batch.set(league.collection(QString::fromLatin1(kAdminsCollection)).doc(ownerUid), core::toData(owner));
  // The user document may hold other fields, which merging keeps; a plain set would replace them,
  // the display name included.
  batch.set(trusted.collection(QString::fromLatin1(qv::accounts::kUsersCollection)).doc(ownerUid),
            {{QStringLiteral("orgIds"), docdb::FieldValue::arrayUnion({league.id()})}}, docdb::SetOptions::mergeAll());
  // Goes into the same batch, so the league is not stored without its first activity entry.
  addAuditEntry(trusted, batch, services.clock, league.id(),
                {.actorUid = ownerUid,
                 .actorName = ownerName,
                 .action = OrgAuditAction::createdOrganization,
                 .targetName = organization.name,
                 .targetId = league.id()});
}

async::Task<QVariantMap> createOrganization(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString name = requireLeagueName(request.data);
  const qv::teams::TeamSport sport = requireLeagueSport(request.data);
  const QString colorHex = requireColorHex(request.data);
  docdb::Database& trusted = services.database;
  const docdb::DocumentReference userRef =
      trusted.collection(QString::fromLatin1(qv::accounts::kUsersCollection)).doc(caller.uid);
  // Read for the admin record and the activity entry; the name is optional, so a user without one
  // can still found a league.
  const docdb::DocumentSnapshot user = co_await userRef.get();
  const std::optional<QString> ownerName = displayNameIn(user);

  const core::DateTime now = nowOf(services.clock);
  // doc() without a name picks a new id at once, before anything is written, so the paths and the
  // activity entry can use it.
  const docdb::DocumentReference league = trusted.collection(QString::fromLatin1(kOrganizationsCollection)).doc();
  // status is not given here; the model's default is stored, which is active.
  const Organization organization{.name = name,
                                  .createdBy = caller.uid,
                                  .ownerUid = caller.uid,
                                  .createdAt = now,
                                  .sport = sport,
                                  .colorHex = colorHex};
  docdb::WriteBatch batch = trusted.batch();
  addFoundedLeague(services, batch, league, organization, ownerName);
  co_await batch.commit();
  co_return QVariantMap{{QStringLiteral("orgId"), league.id()}};
}

}  // namespace qv::backend::leagues
