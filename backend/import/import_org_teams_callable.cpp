/*
 * Adds a list of teams to a league in one call and invites a captain by mail for each. The
 * caller's rights, the entries and the mail limits are checked first, so a refusal there leaves no
 * team behind. Then each team, its season and its invite are queued in a batch series, while
 * division places are collected in memory and queued after the last team. The league's team list
 * and the audit entry close the series. Mails go out only after the final commit, because the
 * codes in them must be stored by then.
 */
#include "backend/import/import_org_teams_callable.h"

#include <QHash>
#include <QSet>

#include "backend/core/batch_series.h"
#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
#include "backend/leagues/audit_log.h"
#include "backend/leagues/invite_code_index.h"
#include "backend/leagues/league_roles.h"
#include "backend/mail/outbox.h"
#include "backend/teams/league_team_seasons.h"
#include "backend/teams/member_names.h"
#include "backend/teams/request_values.h"
#include "backend/teams/team_documents.h"
#include "core/records/record.h"
#include "features/import/models/team_import_row.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_division.h"
#include "features/leagues/models/org_pending_invite.h"
#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::importing {

namespace {

namespace docdb = platform::docdb;
using platform::async::Task;
using qv::leagues::OrgDivision;
using qv::leagues::OrgPendingInvite;

constexpr int kCaptainInviteDays = 14;

// One entry of the call, checked.
struct TeamEntry {
  QString teamName;
  QString captainEmail;
  std::optional<QString> captainName;
  std::optional<QString> division;
};

// A missing field and one of blanks only both count as not given, so a division of "  " puts the
// team in none. Other text has to pass checkedName, and its result is what is kept.
std::optional<QString> optionalTeamText(const QVariantMap& entry, const QString& field) {
  const std::optional<QString> text = teams::optionalString(entry, field);
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  return teams::checkedName(*text, field);
}

// The fields are read in the order written, so with several bad ones the first decides the
// refusal.
TeamEntry readTeamEntry(const QVariant& value) {
  if (value.typeId() != QMetaType::QVariantMap) teams::refuseArgument(QStringLiteral("Each team must be a map."));
  const QVariantMap entry = value.toMap();
  return {.teamName = teams::requireName(entry, QStringLiteral("teamName")),
          .captainEmail = teams::checkedEmail(requireString(entry, QStringLiteral("captainEmail"))).toLower(),
          .captainName = optionalTeamText(entry, QStringLiteral("captainName")),
          .division = optionalTeamText(entry, QStringLiteral("division"))};
}

// The running season's divisions by name key, those this call makes, and
// the teams it puts in each (by the division's path).
struct SeasonDivisions {
  // Holds divisions found in the database and those made in this call alike, so a later team finds
  // either the same way.
  QHash<QString, docdb::DocumentReference> byKey;
  // By path, and without team ids until the write, when the list in `added` is complete.
  QHash<QString, OrgDivision> made;
  QHash<QString, QStringList> added;
};

// The ids are taken by value so that the coroutine has its own copies while it is suspended; the
// database is a reference and must outlive it.
Task<SeasonDivisions> readDivisions(docdb::Database& trusted, QString orgId, QString seasonId) {
  SeasonDivisions divisions;
  // Limited to one season, so a division of the same name from another season is not reused.
  const docdb::Query query = teams::leagueDocument(trusted, orgId)
                                 .collection(QString::fromLatin1(qv::leagues::kDivisionsCollection))
                                 .where(QStringLiteral("seasonId"), docdb::FilterOp::Equal, seasonId);
  const docdb::QuerySnapshot found = co_await query.get();
  for (const docdb::DocumentSnapshot& snapshot : found.docs()) {
    try {
      const auto record = core::fromData<OrgDivision>(snapshot.data(), snapshot.id());
      const QString key = qv::importing::teamNameKey(record.name);
      // When two stored divisions share a key, the first one returned gets the teams.
      if (!divisions.byKey.contains(key)) divisions.byKey.insert(key, snapshot.reference());
    } catch (const std::exception&) {
      // A damaged division is passed over; a new one of its name may be made.
    }
  }
  co_return divisions;
}

// The team goes in the season's division of that name whatever its letter
// case, made when the season has none.
void putInDivision(SeasonDivisions& divisions, const docdb::DocumentReference& leagueRef, const QString& name,
                   const QString& seasonId, const QString& teamId, const core::DateTime& now) {
  const QString key = qv::importing::teamNameKey(name);
  if (!divisions.byKey.contains(key)) {
    // doc() without an id only picks a new reference; nothing is written here. Entering it in
    // byKey at once is what keeps a second team with the same division name from making another.
    // The division keeps the spelling of the first team that named it.
    const docdb::DocumentReference made =
        leagueRef.collection(QString::fromLatin1(qv::leagues::kDivisionsCollection)).doc();
    divisions.byKey.insert(key, made);
    divisions.made.insert(made.path(), OrgDivision{.name = name, .seasonId = seasonId, .createdAt = now});
  }
  divisions.added[divisions.byKey.constFind(key)->path()] << teamId;
}

// A league invite code no invite holds, nor one drawn for this call.
Task<QString> freshCaptainCode(docdb::Database& trusted, const QSet<QString>& drawn) {
  for (;;) {
    // The draw is checked against stored invites, but codes drawn earlier in this call may still
    // wait in an uncommitted batch. The `drawn` set covers those, and a clash simply draws again.
    Task<QString> drawing = leagues::freshOrgInviteCode(trusted);
    const QString code = co_await drawing;
    if (!drawn.contains(code)) co_return code;
  }
}

// The invite must have both its email and its team name, which are read without a check. All four
// values go in through one arg() call, so a team name that contains "%4" is not itself filled in.
mail::Mail captainMail(const OrgPendingInvite& invite, const QString& leagueName, const QString& inviterName) {
  return {.to = *invite.email,
          .subject = QStringLiteral("You're the captain of %1").arg(*invite.teamName),
          .body = QStringLiteral("%1 added %2 to %3 on Quorvale and named you its captain.\n\n"
                                 "Your invite code: %4\n\n"
                                 "Open Quorvale, choose Join with a code and enter it to manage the team.")
                      .arg(inviterName, *invite.teamName, leagueName, invite.code)};
}

}  // namespace

Task<QVariantMap> importOrgTeams(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QVariantList sent = requireList(request.data, QStringLiteral("teams"));
  // The limit applies to the entries as sent, before repeated names are dropped.
  if (sent.isEmpty() || sent.size() > qv::importing::kTeamsImportLimit) {
    teams::refuseArgument(QStringLiteral("One import can add 1 to %1 teams.").arg(qv::importing::kTeamsImportLimit));
  }
  docdb::Database& trusted = services.database;
  Task<leagues::CallerInLeague> checking = leagues::requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  const leagues::CallerInLeague league = co_await checking;

  // Every entry is checked before anything is written: one bad entry, no team.
  std::vector<TeamEntry> entries;
  int skipped = 0;
  QSet<QString> names;
  for (const QVariant& value : sent) {
    // Read before the name is compared, so a malformed entry refuses the call even when it repeats
    // an earlier team.
    TeamEntry entry = readTeamEntry(value);
    // The first entry of a name wins. With "Hawks", "Owls" and "Hawks" again, two teams are made,
    // one is counted as skipped, and the captain given in the third entry is not invited.
    if (!names.contains(qv::importing::teamNameKey(entry.teamName))) {
      names.insert(qv::importing::teamNameKey(entry.teamName));
      entries.push_back(std::move(entry));
    } else {
      ++skipped;
    }
  }

  // Built from the entries that remain, so skipped ones do not count towards the mail limits. An
  // address that captains two teams is listed twice.
  QStringList captains;
  for (const TeamEntry& entry : entries) captains << entry.captainEmail;
  send_limits::requireImportMails(services.limits, caller.uid, QStringLiteral("org:") + orgId, captains);

  // Taken once, so the teams, seasons, divisions and invites of one import carry the same time.
  const core::DateTime now = teams::nowOf(services.clock);
  // Divisions belong to a season: without a running one, none is found or made.
  std::optional<QString> seasonId = league.organization.currentSeasonId;
  // An empty id is treated like none: the divisions stay empty and a division named in an entry is
  // ignored.
  if (seasonId && seasonId->isEmpty()) seasonId.reset();
  SeasonDivisions divisions;
  if (seasonId) {
    Task<SeasonDivisions> reading = readDivisions(trusted, orgId, *seasonId);
    divisions = co_await reading;
  }
  // Each team runs the league's season from the start, so its games reach it.
  Task<std::optional<QString>> naming = teams::runningLeagueSeasonName(trusted, orgId);
  const std::optional<QString> seasonName = co_await naming;
  Task<std::optional<QString>> namingActor = teams::storedDisplayName(trusted, caller.uid);
  // May be absent. The audit entry takes it as it is, while the mail falls back to "A league
  // admin".
  const std::optional<QString> inviter = co_await namingActor;
  const docdb::DocumentReference leagueRef = teams::leagueDocument(trusted, orgId);
  // One commit while it fits (four writes a team, a division each, the
  // league and its log); the league's teams and the log entry land last.
  BatchSeries writes(trusted);
  std::vector<OrgPendingInvite> invites;
  QSet<QString> codes;
  QStringList teamIds;
  for (const TeamEntry& entry : entries) {
    // The id is known before anything is written, so the invite, the division and the league can
    // refer to the team within the same series.
    const docdb::DocumentReference teamRef = trusted.collection(QString::fromLatin1(qv::teams::kTeamsCollection)).doc();
    teamIds << teamRef.id();
    Task<QString> drawing = freshCaptainCode(trusted, codes);
    const QString code = co_await drawing;
    codes.insert(code);
    // Room is asked for the whole team at once, to keep its writes together, and the batch is
    // fetched afresh after each such call, not held across it. Four is the most a team needs;
    // without a running season the season write falls away.
    co_await writes.makeRoom(4);
    docdb::WriteBatch& batch = writes.batch();
    qv::teams::Team team{.name = entry.teamName,
                         .createdBy = caller.uid,
                         .createdAt = now,
                         .sport = league.organization.sport,
                         .orgId = orgId};
    if (seasonName) {
      const docdb::DocumentReference teamSeason =
          teamRef.collection(QString::fromLatin1(qv::teams::kSeasonsCollection)).doc();
      // Must be set before the team is turned into data below, or the stored team would not point
      // to its season.
      team.currentSeasonId = teamSeason.id();
      batch.set(teamSeason, core::toData(qv::teams::Season{.name = *seasonName, .createdAt = now}));
    }
    batch.set(teamRef, core::toData(team));
    // Kept in the list as well as stored, because the mails are built from it after the commit. An
    // import on 1 March gives invites that expire on 15 March.
    invites.push_back(OrgPendingInvite{.code = code,
                                       .email = entry.captainEmail,
                                       .kind = qv::leagues::OrgInviteKind::captain,
                                       .teamId = teamRef.id(),
                                       .teamName = entry.teamName,
                                       .createdBy = caller.uid,
                                       .createdAt = now,
                                       .lastSentAt = now,
                                       .expiresAt = now.addDays(kCaptainInviteDays)});
    leagues::addIndexedInvite(trusted, batch, orgId, invites.back());
    // Only notes the place in memory. A division that receives ten teams is then written once, not
    // ten times.
    if (entry.division && seasonId) putInDivision(divisions, leagueRef, *entry.division, *seasonId, teamRef.id(), now);
  }
  // Goes through the divisions that received a team, so the others found for the season are not
  // touched.
  for (auto it = divisions.added.constBegin(); it != divisions.added.constEnd(); ++it) {
    co_await writes.makeRoom(1);
    docdb::WriteBatch& batch = writes.batch();
    const docdb::DocumentReference ref = trusted.doc(it.key());
    // A division made in this call has no stored document yet, so it is written whole with its
    // teams.
    if (const auto made = divisions.made.constFind(it.key()); made != divisions.made.constEnd()) {
      OrgDivision division = *made;
      division.teamIds = it.value();
      batch.set(ref, core::toData(division));
    } else {
      // A stored division is merged instead: arrayUnion adds the new ids to those it has, [a, b]
      // and [c] giving [a, b, c], and its other fields stay as they are.
      docdb::Array ids;
      for (const QString& id : it.value()) ids.push_back(id);
      batch.set(ref, {{QStringLiteral("teamIds"), docdb::FieldValue::arrayUnion(std::move(ids))}},
                docdb::SetOptions::mergeAll());
    }
  }
  docdb::Array added;
  for (const QString& id : teamIds) added.push_back(id);
  // One write for the league and one for its log entry, asked for together so that they share a
  // batch.
  co_await writes.makeRoom(2);
  writes.batch().set(leagueRef, {{QStringLiteral("teamIds"), docdb::FieldValue::arrayUnion(std::move(added))}},
                     docdb::SetOptions::mergeAll());
  const qsizetype created = teamIds.size();
  leagues::addAuditEntry(
      trusted, writes.batch(), services.clock, orgId,
      {.actorUid = caller.uid,
       .actorName = inviter,
       .action = qv::leagues::OrgAuditAction::importedTeams,
       .targetName = QString::number(created) + (created == 1 ? QStringLiteral(" team") : QStringLiteral(" teams"))});
  // Commits what is still queued. If this throws, no mail is sent.
  co_await writes.commit();

  for (const OrgPendingInvite& invite : invites) {
    services.outbox.send(
        captainMail(invite, league.organization.name, inviter.value_or(QStringLiteral("A league admin"))));
  }
  // Each entry kept yields one team and one invite, so the first two counts agree. Five entries
  // with two repeated names give 3, 3 and 2.
  co_return QVariantMap{{QStringLiteral("createdCount"), static_cast<int>(teamIds.size())},
                        {QStringLiteral("invitedCount"), static_cast<int>(invites.size())},
                        {QStringLiteral("skippedCount"), skipped}};
}

}  // namespace qv::backend::importing
