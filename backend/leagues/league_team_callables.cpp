/*
 * Makes, looks up and redeems codes that bring teams into a league, and links a team directly for
 * someone who runs both. Request fields are checked before the database is read, and writes come
 * last. Lookup and redemption share one path from the typed text to the invite record, and that
 * path charges misses to the throttle it is handed. Redemption then reads the record again inside
 * its transaction, because the code can be used up in between. Both ways of joining end in
 * linkTeamInTransaction, so a link obeys the same rules whichever way the team came.
 */
#include "backend/leagues/league_team_callables.h"

#include <exception>
#include <functional>
#include <optional>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/leagues/invite_code_index.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "backend/leagues/org_admin_reads.h"
#include "backend/leagues/team_linking.h"
#include "backend/teams/invite_throttle.h"
#include "backend/teams/member_names.h"
#include "core/records/enum_names.h"
#include "core/records/record.h"
#include "core/time/date_time.h"
#include "features/leagues/models/organization.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/transaction.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::OrgInviteKind;
using qv::leagues::OrgPendingInvite;

// A league document that is missing or does not parse comes back empty instead of throwing, which
// lets the lookup answer it like an unknown code.
std::optional<qv::leagues::Organization> readTeamCodeLeague(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    return core::fromData<qv::leagues::Organization>(snapshot.data(), snapshot.id());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// An invite without expiresAt never expires. The bound is inclusive: a code that runs out at noon
// is already expired at noon exactly.
bool teamCodeExpired(const OrgPendingInvite& invite, const core::DateTime& now) {
  return invite.expiresAt && *invite.expiresAt <= now;
}

// A missing entry, a missing count and a count that is not an integer all read as 0, so a code
// that carries no count yet starts with no uses.
int teamCodeUses(const docdb::DocumentSnapshot& entry) {
  if (!entry.exists()) return 0;
  const docdb::Map data = entry.data();
  const auto found = data.find(QString::fromLatin1(kInviteUsesKey));
  return found != data.end() && found->second.type() == docdb::ValueType::Integer
             ? static_cast<int>(found->second.toInteger())
             : 0;
}

// The league team code as typed, counting a miss against the caller when it
// names no unclaimed code of that kind (an admin's code is not told apart
// from a wrong one).
async::Task<FoundOrgInvite> requireTeamCode(docdb::Database& trusted, teams::InviteThrottle& throttle,
                                            const CallableRequest& request) {
  // The text is required before the throttle comes in, so a request refused here is not recorded
  // as a miss.
  const QString typed = requireString(request.data, QStringLiteral("code"));
  // Checked ahead of the search: a caller who has run out of misses is refused even with a right
  // code, and so learns nothing from the answer.
  throttle.check(request);
  async::Task<std::optional<FoundOrgInvite>> finding = findOrgInvite(trusted, typed);
  const std::optional<FoundOrgInvite> found = co_await finding;
  if (!found || found->record.kind != OrgInviteKind::team) {
    throttle.recordMiss(request);
    failUnknownInviteCode();
  }
  // Reached only with a value. The branch above has to leave by throwing, or this would
  // dereference an empty optional.
  co_return *found;
}

}  // namespace

async::Task<QVariantMap> createLeagueTeamInvite(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  // Awaited only for its refusal: it throws unless the caller is an admin of an active league, and
  // then no code is drawn or stored.
  co_await checking;

  async::Task<QString> coding = freshOrgInviteCode(trusted);
  const QString code = co_await coding;
  const core::DateTime now = timeNow(services.clock);
  // Both times come from one clock reading, so the lifetime is exactly kLeagueTeamInviteDays: made
  // on 1 March, the code expires on 15 March at the same time of day.
  const OrgPendingInvite invite{.code = code,
                                .kind = OrgInviteKind::team,
                                .createdBy = caller.uid,
                                .createdAt = now,
                                .expiresAt = now.addDays(kLeagueTeamInviteDays)};
  docdb::WriteBatch batch = trusted.batch();
  // The invite and its index entry go into one batch and are stored together or not at all, since
  // a code can be redeemed only while both exist.
  addIndexedInvite(trusted, batch, orgId, invite);
  co_await batch.commit();
  co_return QVariantMap{{QStringLiteral("code"), code}};
}

async::Task<QVariantMap> getLeagueTeamInviteInfo(BackendServices& services, teams::InviteThrottle& throttle,
                                                 CallableRequest request) {
  docdb::Database& trusted = services.database;
  async::Task<FoundOrgInvite> finding = requireTeamCode(trusted, throttle, request);
  const FoundOrgInvite found = co_await finding;
  const docdb::DocumentReference league = leagueRef(trusted, found.orgId);
  const docdb::DocumentSnapshot snapshot = co_await league.get();
  const std::optional<qv::leagues::Organization> organization = readTeamCodeLeague(snapshot);
  // A code whose league cannot be read is answered and counted just like a wrong one.
  if (!organization) {
    throttle.recordMiss(request);
    failUnknownInviteCode();
  }
  // Expiry and archiving are reported as valid = false, not as errors, so the caller still gets
  // the league's name and sport. Nothing is written, so a lookup costs the code no use.
  const bool valid =
      organization->status == qv::leagues::OrgStatus::active && !teamCodeExpired(found.record, timeNow(services.clock));
  co_return QVariantMap{{QStringLiteral("orgName"), organization->name},
                        {QStringLiteral("sport"), core::enumName(organization->sport)},
                        {QStringLiteral("valid"), valid}};
}

async::Task<QVariantMap> redeemLeagueTeamInvite(BackendServices& services, teams::InviteThrottle& throttle,
                                                CallableRequest request) {
  // Sign-in and team id are settled before the code is looked at, so failing either is not counted
  // as a wrong code.
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  docdb::Database& trusted = services.database;
  async::Task<FoundOrgInvite> finding = requireTeamCode(trusted, throttle, request);
  const FoundOrgInvite found = co_await finding;
  async::Task<std::optional<QString>> naming = teams::storedDisplayName(trusted, caller.uid);
  const std::optional<QString> name = co_await naming;
  // Read once, outside the transaction, so that expiry is judged by the same instant even if the
  // body should run again.
  const core::DateTime now = timeNow(services.clock);
  async::Clock& clock = services.clock;
  const QString orgId = found.orgId;
  const QString uid = caller.uid;
  const docdb::DocumentReference inviteRef = found.invite;
  // Built from the code stored on the record, not from the typed text, which may differ in case
  // and surrounding spaces.
  const docdb::DocumentReference entryRef = inviteCodeEntry(trusted, found.record.code);

  // The code's use and the link land together: a code used up meanwhile
  // brings in no further team.
  std::function<async::Task<TeamLink>(docdb::Transaction&)> body =
      [&trusted, &clock, orgId, teamId, uid, name, now, inviteRef,
       entryRef](docdb::Transaction& transaction) -> async::Task<TeamLink> {
    // Read again through the transaction, because another redemption may have claimed the code or
    // raised its count since the lookup.
    const docdb::DocumentSnapshot inviteSnapshot = co_await transaction.get(inviteRef);
    const docdb::DocumentSnapshot entrySnapshot = co_await transaction.get(entryRef);
    const std::optional<OrgPendingInvite> invite = readPendingInvite(inviteSnapshot);
    // No miss is recorded here: the code was good when it was looked up.
    if (!invite || invite->claimed || invite->kind != OrgInviteKind::team || !entrySnapshot.exists()) {
      failUnknownInviteCode();
    }
    if (teamCodeExpired(*invite, now)) {
      failLeague(QStringLiteral("deadline-exceeded"), QStringLiteral("That invite has expired - ask for a new one."));
    }
    // Linking comes before the use is counted, so a refusal thrown here leaves the count as it
    // was.
    async::Task<TeamLink> linking = linkTeamInTransaction(trusted, transaction, clock, orgId, teamId, uid, name);
    const TeamLink link = co_await linking;
    if (link.alreadyLinked) co_return link;
    // With 24 uses stored this makes 25, which reaches the limit: the invite is marked claimed and
    // its index entry goes, so the next lookup finds nothing. With none stored, 1 is written and
    // the code stays open.
    const int uses = teamCodeUses(entrySnapshot) + 1;
    if (uses >= kLeagueTeamInviteUses) {
      transaction.update(inviteRef, {{QStringLiteral("claimed"), true}});
      transaction.deleteDocument(entryRef);
    } else {
      transaction.update(entryRef, {{QString::fromLatin1(kInviteUsesKey), uses}});
    }
    co_return link;
  };
  async::Task<TeamLink> joining = trusted.runTransaction(std::move(body));
  const TeamLink link = co_await joining;
  co_return QVariantMap{{QStringLiteral("orgId"), orgId},
                        {QStringLiteral("orgName"), link.leagueName},
                        {QStringLiteral("alreadyLinked"), link.alreadyLinked}};
}

async::Task<QVariantMap> linkTeamToOrganization(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  docdb::Database& trusted = services.database;
  // Covers the league side only. The caller's role on the team is checked inside
  // linkTeamInTransaction.
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  co_await checking;
  async::Task<std::optional<QString>> naming = teams::storedDisplayName(trusted, caller.uid);
  const std::optional<QString> name = co_await naming;
  async::Clock& clock = services.clock;
  const QString uid = caller.uid;
  std::function<async::Task<TeamLink>(docdb::Transaction&)> body =
      [&trusted, &clock, orgId, teamId, uid, name](docdb::Transaction& transaction) -> async::Task<TeamLink> {
    return linkTeamInTransaction(trusted, transaction, clock, orgId, teamId, uid, name);
  };
  async::Task<TeamLink> linking = trusted.runTransaction(std::move(body));
  // The result is dropped, so a team that was already in the league gets the same empty success as
  // a new one.
  co_await linking;
  co_return QVariantMap{};
}

}  // namespace qv::backend::leagues
