/*
 * Creates a team on behalf of a signed-in caller, together with the documents that depend on it.
 * The request is checked first, then for a league team the caller's role, the league's status and
 * its sport, and only then are writes gathered into one batch. New document ids are taken before
 * anything is stored, so the team, season, membership and roster entry can refer to each other.
 * Nothing is written until the commit at the end, so a refusal or failed read on the way leaves no
 * partial team.
 */
#include "backend/teams/create_team_callable.h"

#include <map>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/membership_checks.h"
#include "backend/teams/league_team_seasons.h"
#include "backend/teams/member_names.h"
#include "backend/teams/request_values.h"
#include "backend/teams/roster_entry_writes.h"
#include "backend/teams/team_documents.h"
#include "core/records/record.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/league_role.h"
#include "features/leagues/models/org_audit_entry.h"
#include "features/leagues/models/organization.h"
#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::teams {

namespace {

namespace docdb = platform::docdb;
using namespace qv::teams;

// Codes and messages are read as Latin-1, so text passed here should stay within that character
// set.
[[noreturn]] void refuse(const char* code, const char* message) {
  throw platform::functions::FunctionsException(QString::fromLatin1(code), QString::fromLatin1(message));
}

// A team made inside a league: the caller runs the league (both documents
// read first, then decided as every league rule decides), the league takes
// teams (it is active) and the team plays the league's sport.
platform::async::Task<> requireLeagueTakes(docdb::Database& trusted, QString orgId, QString uid, TeamSport sport) {
  const docdb::DocumentReference leagueRef = leagueDocument(trusted, orgId);
  const docdb::DocumentSnapshot league = co_await leagueRef.get();
  const docdb::DocumentReference adminRef = leagueRef.collection(QStringLiteral("admins")).doc(uid);
  const docdb::DocumentSnapshot admin = co_await adminRef.get();
  // The role decision looks documents up by path and cannot wait for a read, so both are fetched
  // beforehand. A document that does not exist is kept as an empty optional.
  const std::map<QString, std::optional<docdb::Map>> read{
      {league.reference().path(), league.exists() ? std::optional(league.data()) : std::nullopt},
      {admin.reference().path(), admin.exists() ? std::optional(admin.data()) : std::nullopt},
  };
  const qv::leagues::DocumentRead lookup = [&read](const QString& path) {
    const auto found = read.find(path);
    // A path that was not fetched counts as a missing document, so if the role rule ever needs
    // another one, it must be added to the map above.
    return found == read.end() ? std::nullopt : found->second;
  };
  // Comes before the status and sport checks, so a caller without a role is refused without
  // learning either.
  if (qv::leagues::leagueRoleOf(orgId, uid, lookup) == qv::leagues::LeagueRole::none)
    refuse("permission-denied", "You don't run this league.");
  // The role above reads the league, so it is there and reads.
  const auto organization = core::fromData<qv::leagues::Organization>(league.data(), orgId);
  if (organization.status != qv::leagues::OrgStatus::active)
    refuse("failed-precondition", "This league is archived, so it takes no new teams.");
  if (organization.sport != sport) refuse("invalid-argument", "A team in this league plays the league's sport.");
}

}  // namespace

platform::async::Task<QVariantMap> createTeam(BackendServices& services, CallableRequest request) {
  // Comes before any field is read, so a call without a sign-in fails on that and not on its data.
  const CallerIdentity caller = requireSignedIn(request);
  const QString name = requireName(request.data, QStringLiteral("name"));
  const TeamSport sport = requireEnum<TeamSport>(request.data, QStringLiteral("sport"));
  const std::optional<QString> seasonText = optionalString(request.data, QStringLiteral("seasonName"));
  // An absent season name is allowed and stays unset, while one that is given must pass the name
  // check.
  std::optional<QString> seasonName =
      seasonText ? std::optional(checkedName(*seasonText, QStringLiteral("seasonName"))) : std::nullopt;
  std::optional<QString> orgId;
  // The first call only asks whether an id was sent; the second checks that it can serve as a
  // document id, since it becomes part of a path.
  if (optionalString(request.data, QStringLiteral("orgId"))) {
    orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  }
  docdb::Database& trusted = services.database;
  if (orgId) {
    co_await requireLeagueTakes(trusted, *orgId, caller.uid, sport);
    // A league's team runs the league's season from the start.
    platform::async::Task<std::optional<QString>> naming = runningLeagueSeasonName(trusted, *orgId);
    // The league's running season name replaces the one requested. If the league has none, the
    // requested name, if any, still applies.
    if (std::optional<QString> leagueSeason = co_await naming) seasonName = std::move(leagueSeason);
  }

  const core::DateTime now = nowOf(services.clock);
  // The id is known as soon as the reference is made, which lets the documents below use it before
  // the team is stored.
  const docdb::DocumentReference teamRef = trusted.collection(QString::fromLatin1(kTeamsCollection)).doc();
  docdb::WriteBatch batch = trusted.batch();
  Team team{.name = name, .createdBy = caller.uid, .createdAt = now, .sport = sport, .orgId = orgId};
  // Has to come before the team is added to the batch, because the team's data includes
  // currentSeasonId. Without a season name there is no season, and so no roster entry either.
  if (seasonName) {
    const docdb::DocumentReference seasonRef = teamRef.collection(QString::fromLatin1(kSeasonsCollection)).doc();
    team.currentSeasonId = seasonRef.id();
    batch.set(seasonRef, core::toData(Season{.name = *seasonName, .createdAt = now}));
  }
  batch.set(teamRef, core::toData(team));
  // A read in the middle of building the batch. The name goes into the member document, the roster
  // entry and the league's audit entry, so it is fetched once for all three.
  const std::optional<QString> displayName = co_await storedDisplayName(trusted, caller.uid);
  const TeamMember admin{.uid = caller.uid, .displayName = displayName, .role = TeamRole::admin, .joinedAt = now};
  batch.set(memberDocument(trusted, teamRef.id(), caller.uid), core::toData(admin));
  if (team.currentSeasonId) {
    // A league admin making one of the league's teams runs it, not plays on it.
    docdb::Map entry = joinedRosterEntry(caller.uid, displayName);
    // Set only for a team made inside a league; a caller creating an independent team gets a plain
    // roster entry.
    if (orgId) entry.insert_or_assign(QStringLiteral("managerOnly"), true);
    batch.set(rosterEntryDocument(trusted, teamRef.id(), *team.currentSeasonId, caller.uid), std::move(entry));
  }
  // Merging with an array union keeps the caller's other teams and the rest of the user document.
  batch.set(userDocument(trusted, caller.uid),
            {{QStringLiteral("teamIds"), docdb::FieldValue::arrayUnion({teamRef.id()})}},
            docdb::SetOptions::mergeAll());
  // The link is kept on both sides: the team holds the league's id, and the league lists the team.
  // Both go into the same batch, so one is not stored without the other.
  if (orgId) {
    batch.set(leagueDocument(trusted, *orgId),
              {{QStringLiteral("teamIds"), docdb::FieldValue::arrayUnion({teamRef.id()})}},
              docdb::SetOptions::mergeAll());
    // Records the new team in the league's log as a linked team, naming the caller as the one who
    // acted.
    const qv::leagues::OrgAuditEntry linked{.actorUid = caller.uid,
                                            .actorName = displayName,
                                            .action = qv::leagues::OrgAuditAction::linkedTeam,
                                            .targetName = name,
                                            .targetId = teamRef.id(),
                                            .createdAt = now};
    batch.set(leagueDocument(trusted, *orgId).collection(QString::fromLatin1(qv::leagues::kAuditLogCollection)).doc(),
              core::toData(linked));
  }
  // Stores all the documents together. The id is returned only after this succeeds, so the caller
  // never receives the id of a team that was not saved.
  co_await batch.commit();
  co_return QVariantMap{{QStringLiteral("teamId"), teamRef.id()}};
}

}  // namespace qv::backend::teams
