/*
 * Fills a local backend with demo accounts, teams, leagues, invites, dues and announcements, and
 * refuses to run when the accounts are already there. The steps run one after another over one
 * SeedSession, whose signed-in account is shared state: a step that acts as somebody signs in
 * first and leaves that account signed in for whatever follows. Teams and their invites are made
 * through the callables, while the trusted access covers writes such as an expired invite or a
 * link between team and league. A SeedSummary passed through the steps collects counts and invite
 * codes, and the codes are stored at the end.
 */
#include "backend/seed/local_seed.h"

#include <QHash>
#include <QStringList>
#include <map>

#include "backend/accounts/shortcut_codes_server.h"
#include "backend/seed/harbor_hawks_dues.h"
#include "backend/seed/league_scenarios.h"
#include "backend/seed/seed_session.h"
#include "backend/seed/team_poll_and_dues.h"
#include "backend/seed/team_schedules.h"
#include "features/accounts/models/firestore_user.h"
#include "features/accounts/models/seed_accounts.h"
#include "features/leagues/models/league_paths.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/timestamp.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::seed {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;

// The numbered teammates of the team with history, debug1 first.
const QStringList kTeammateNames{"Hana Ilves",   "Marco Teague",  "Bo Lindahl",   "Iris Okonkwo",
                                 "Tomas Reyne",  "Yara Castell",  "Femi Ashdown", "Lou Marchetti",
                                 "Saoirse Kell", "Dev Ramaswamy", "Greta Moll",   "Jonah Fairlie",
                                 "Nadia Perrin", "Oscar Veldt",   "Quinn Harlow", "Ruth Abara"};

// Filled by position in the plans below, so the order of the fields matters. Leaving out orgId
// gives a team outside any league. Both halves of a joiner are strings, and swapping key and role
// would still compile.
struct TeamPlan {
  QString name;
  QString sport;
  QString admin;                                     // the key of the account that creates it
  std::vector<std::pair<QString, QString>> joiners;  // key, role
  std::optional<QString> orgId;                      // the league it is created in
};

// Every wait of the seed goes through these: the task is named before it is
// awaited (temporaries inside a co_await are not safe with GCC 12).
async::Task<> asAccount(SeedSession& session, QString key) {
  async::Task<> signingIn = session.signInAs(std::move(key));
  co_await std::move(signingIn);
}

// The name is a bare pointer that the coroutine does not copy until it runs, so it has to outlive
// the call; the callers here pass string literals.
async::Task<QVariantMap> calling(SeedSession& session, const char* name, QVariantMap data) {
  async::Task<QVariantMap> call = session.call(QString::fromLatin1(name), std::move(data));
  co_return co_await std::move(call);
}

// The reference and the updates are taken by value, so they live in the coroutine's own frame
// while the update is pending and a caller's locals cannot go away under it.
async::Task<> writing(docdb::DocumentReference document, docdb::FieldUpdates updates) {
  async::Task<> update = document.update(std::move(updates));
  co_await std::move(update);
}

// Creates the team as its admin, with a first season, and one invite code
// for each role the joiners take; then each joiner redeems the code of its
// role. Returns the team's id.
async::Task<QString> createTeam(SeedSession& session, TeamPlan plan) {
  co_await asAccount(session, plan.admin);
  QVariantMap request{{QStringLiteral("name"), plan.name},
                      {QStringLiteral("sport"), plan.sport},
                      {QStringLiteral("seasonName"), QStringLiteral("Spring season")}};
  // The key is left out altogether for a team without a league, rather than sent empty.
  if (plan.orgId) request.insert(QStringLiteral("orgId"), *plan.orgId);
  const QVariantMap created = co_await calling(session, "createTeam", std::move(request));
  const QString teamId = created.value(QStringLiteral("teamId")).toString();
  // Codes by role. They are all made before the first joiner signs in, because createInvite has to
  // be called as the admin and the second loop changes the account. Metro Lions, with two players
  // and a captain, needs two codes: the second player finds the role already present and shares
  // the first one's code.
  QHash<QString, QString> codes;
  for (const auto& joiner : plan.joiners) {
    const QString& role = joiner.second;
    if (codes.contains(role)) continue;
    QVariantMap inviteRequest{{QStringLiteral("teamId"), teamId}, {QStringLiteral("role"), role}};
    const QVariantMap invite = co_await calling(session, "createInvite", std::move(inviteRequest));
    codes.insert(role, invite.value(QStringLiteral("code")).toString());
  }
  // Each joiner redeems under its own account, so the session ends up signed in as the last
  // joiner, or still as the admin when there are none. A caller that goes on as the admin must
  // sign in again.
  for (const auto& joiner : plan.joiners) {
    co_await asAccount(session, joiner.first);
    QVariantMap redeem{{QStringLiteral("code"), codes.value(joiner.second)}};
    co_await calling(session, "redeemInvite", std::move(redeem));
  }
  co_return teamId;
}

// An invite of the team, sent to the account's address; its code.
async::Task<QString> mailInvite(SeedSession& session, QString admin, QString teamId, QString key, QString role) {
  // Signing in on every call makes the order of invites and redemptions free: it does not matter
  // which account the previous step left behind.
  co_await asAccount(session, admin);
  // The email field is what sets this request apart from the invites of createTeam, which are
  // bound to no address and shared by several joiners.
  QVariantMap request{{QStringLiteral("teamId"), teamId},
                      {QStringLiteral("role"), role},
                      {QStringLiteral("email"), session.emailOf(key)}};
  const QVariantMap invite = co_await calling(session, "createInvite", std::move(request));
  co_return invite.value(QStringLiteral("code")).toString();
}

// Goes through the trusted access, so a write to this reference does not depend on the account
// signed in. The invite's code is its document id.
docdb::DocumentReference inviteDocument(SeedSession& session, const QString& teamId, const QString& code) {
  return session.trusted().doc(QStringLiteral("%1/%2/%3/%4")
                                   .arg(QString::fromLatin1(teams::kTeamsCollection), teamId,
                                        QString::fromLatin1(teams::kPendingInvitesCollection), code));
}

// Has to run before the other steps, which sign in as these accounts and look up their uids. The
// count goes up after each creation, so an account that failed is not included.
async::Task<> seedAccounts(SeedSession& session, SeedSummary& summary) {
  for (const qv::accounts::SeedAccount& account : qv::accounts::seedAccounts()) {
    co_await session.createAccount(account.key, account.displayName);
    ++summary.accounts;
  }
  for (int number = 1; number <= qv::accounts::kNumberedTeammates; ++number) {
    const QString key = qv::accounts::numberedTeammateKey(number);
    // Numbers start at 1 and the list at 0, so number 1 is Hana Ilves and number 16 Ruth Abara.
    // Raising kNumberedTeammates beyond the 16 names needs more names here, or the index runs past
    // the end.
    co_await session.createAccount(key, kTeammateNames[number - 1]);
    ++summary.accounts;
  }
}

// The team with history: debug1 runs it, the other fifteen play.
async::Task<> seedTeamWithHistory(SeedSession& session, SeedSummary& summary) {
  TeamPlan plan{
      QStringLiteral("Lakeside Harriers"), QStringLiteral("soccer"), qv::accounts::numberedTeammateKey(1), {}};
  // Starts at 2 because number 1 creates the team and is a member already; redeeming an invite is
  // for the others.
  for (int number = 2; number <= qv::accounts::kNumberedTeammates; ++number)
    plan.joiners.emplace_back(qv::accounts::numberedTeammateKey(number), QStringLiteral("player"));
  const QString teamId = co_await createTeam(session, std::move(plan));
  ++summary.teams;
  TeamSchedulePlan schedule{teamId,
                            qv::accounts::numberedTeammateKey(1),
                            {},
                            -6,
                            5,
                            {QStringLiteral("Millbrook United"), QStringLiteral("Fenwick Rovers"),
                             QStringLiteral("Old Quarry FC"), QStringLiteral("Saltmarsh Athletic")},
                            QStringLiteral("Lakeside Park, pitch 2"),
                            QStringLiteral("Lakeside Park, training field")};
  // Unlike the joiners above, the schedule's members include number 1, who comes first in the
  // list.
  for (int number = 1; number <= qv::accounts::kNumberedTeammates; ++number)
    schedule.members << qv::accounts::numberedTeammateKey(number);
  // Drops the first member, the admin, which leaves the fifteen players. It has to be taken before
  // the schedule is moved into the next call, after which its member list can no longer be relied
  // on.
  const QStringList players = schedule.members.mid(1);
  summary.events += co_await seedTeamSchedule(session, std::move(schedule));
  co_await seedTeamPollAndDues(session, teamId, qv::accounts::numberedTeammateKey(1), players);
}

// One team with a different role for each account. The keys coach, captain and player are also the
// names of the roles they take, so each pair repeats the same word: first the account, then the
// role.
async::Task<> seedRoleMatrix(SeedSession& session, SeedSummary& summary) {
  TeamPlan plan{QStringLiteral("Northside"),
                QStringLiteral("basketball"),
                QStringLiteral("admin"),
                {{QStringLiteral("coach"), QStringLiteral("coach")},
                 {QStringLiteral("captain"), QStringLiteral("captain")},
                 {QStringLiteral("player"), QStringLiteral("player")}}};
  const QString teamId = co_await createTeam(session, std::move(plan));
  ++summary.teams;
  TeamSchedulePlan schedule{teamId,
                            QStringLiteral("admin"),
                            {QStringLiteral("coach"), QStringLiteral("captain"), QStringLiteral("player")},
                            -2,
                            3,
                            {QStringLiteral("Eastgate Flyers"), QStringLiteral("Hillcrest Royals")},
                            QStringLiteral("Northside Rec Center"),
                            QStringLiteral("Northside Rec Center, court B")};
  summary.events += co_await seedTeamSchedule(session, std::move(schedule));
}

// Creates a league and counts it once its batch has been committed, so a league that failed is not
// in the summary.
async::Task<QString> league(SeedSession& session, LeaguePlan plan, SeedSummary& summary) {
  async::Task<QString> creating = createLeague(session, std::move(plan));
  const QString orgId = co_await std::move(creating);
  ++summary.leagues;
  co_return orgId;
}

// Needs no sign-in: the invite is written with the trusted access, and the inviter's key in the
// plan only ends up in the record as its creator.
async::Task<QString> invite(SeedSession& session, LeagueInvitePlan plan) {
  async::Task<QString> inviting = inviteToLeague(session, std::move(plan));
  co_return co_await std::move(inviting);
}

// Riverside Otters, in the inviter's league: a valid and an expired invite
// for the invitee, a pending admin invite for the co-admin, the claimer's
// invite used up; the league's admin invite and the Otters' captain invite
// wait for their two invitees.
async::Task<> seedInvites(SeedSession& session, SeedSummary& summary) {
  const QString inviter = QStringLiteral("inviter");
  LeaguePlan riverside{
      QStringLiteral("Riverside Rec League"), qv::teams::TeamSport::hockey, QStringLiteral("#10B981"), inviter, {}};
  // The league comes first, as its id goes into the team's request and into both league invites.
  const QString orgId = co_await league(session, std::move(riverside), summary);
  const QString otters = QStringLiteral("Riverside Otters");
  TeamPlan plan{otters, QStringLiteral("hockey"), inviter, {}, orgId};
  const QString teamId = co_await createTeam(session, std::move(plan));
  ++summary.teams;
  LeagueInvitePlan adminInvite{
      orgId, inviter, QStringLiteral("league-invitee"), qv::leagues::OrgInviteKind::admin, std::nullopt, std::nullopt};
  const QString leagueAdminCode = co_await invite(session, std::move(adminInvite));
  summary.inviteCodes[QStringLiteral("league-invitee")] = QStringList{leagueAdminCode};
  // The captain invite carries the id and name of the team, so it can be made only after
  // createTeam has returned; the admin invite above leaves both unset.
  LeagueInvitePlan captainInvite{
      orgId, inviter, QStringLiteral("captain-invitee"), qv::leagues::OrgInviteKind::captain, teamId, otters};
  const QString captainCode = co_await invite(session, std::move(captainInvite));
  summary.inviteCodes[QStringLiteral("captain-invitee")] = QStringList{captainCode};
  const QString invitee = QStringLiteral("invitee");
  // This is a role here, and so is admin further down, although accounts with the same keys exist.
  // mailInvite takes the account's key before the role, both as strings.
  const QString player = QStringLiteral("player");
  const QString valid = co_await mailInvite(session, inviter, teamId, invitee, player);
  // Made exactly like the valid invite, for the same address and role. Only the expiry written
  // below makes the two differ, so that one account can try both cases.
  const QString expired = co_await mailInvite(session, inviter, teamId, invitee, player);
  // No callable backdates an invite: the backend's own write does.
  const docdb::Timestamp lastWeek =
      docdb::Timestamp::fromMicroseconds(session.now().addDays(-7).microsecondsSinceEpoch());
  // Only the expiry changes. The creation time stays at the time of the seed, so this invite runs
  // out before it was made.
  docdb::FieldUpdates backdate{{QStringLiteral("expiresAt"), lastWeek}};
  const docdb::DocumentReference expiredRef = inviteDocument(session, teamId, expired);
  co_await writing(expiredRef, std::move(backdate));
  const QString coadmin = QStringLiteral("coadmin");
  const QString admin = QStringLiteral("admin");
  // The valid code comes first and the expired one second, an order that is kept when the codes
  // are stored for the sign-in sheet.
  summary.inviteCodes[invitee] = QStringList{valid, expired};
  const QString coadminCode = co_await mailInvite(session, inviter, teamId, coadmin, admin);
  summary.inviteCodes[coadmin] = QStringList{coadminCode};
  const QString claimer = QStringLiteral("claimer");
  const QString claimed = co_await mailInvite(session, inviter, teamId, claimer, player);
  summary.inviteCodes[claimer] = QStringList{claimed};
  // mailInvite has left the inviter signed in, so the claimer must sign in before redeeming. The
  // code stays in the summary after its use, as the example of an invite already claimed.
  co_await asAccount(session, claimer);
  QVariantMap redeem{{QStringLiteral("code"), claimed}};
  co_await calling(session, "redeemInvite", std::move(redeem));
}

// Metro, run by its owner and two admins, with the teams its owner made in
// it, and the rival league they have nothing to do with. Returns Metro's id.
async::Task<QString> seedLeagues(SeedSession& session, SeedSummary& summary) {
  LeaguePlan metro{QStringLiteral("Metro"),
                   qv::teams::TeamSport::soccer,
                   QString::fromLatin1(qv::leagues::kDefaultLeagueColorHex),
                   QStringLiteral("org-owner"),
                   {QStringLiteral("org-admin"), QStringLiteral("org-admin2")}};
  // The id is needed at once for both teams below, and later for the link of Harbor Hawks, the
  // season and the announcements.
  const QString metroId = co_await league(session, std::move(metro), summary);
  const QString owner = QStringLiteral("org-owner");
  std::vector<TeamPlan> metroTeams{
      {QStringLiteral("Metro Lions"),
       QStringLiteral("soccer"),
       owner,
       {{qv::accounts::numberedTeammateKey(2), QStringLiteral("player")},
        {qv::accounts::numberedTeammateKey(3), QStringLiteral("player")},
        {qv::accounts::numberedTeammateKey(4), QStringLiteral("captain")}},
       metroId},
      {QStringLiteral("Metro Comets"),
       QStringLiteral("soccer"),
       owner,
       {{qv::accounts::numberedTeammateKey(5), QStringLiteral("player")},
        {qv::accounts::numberedTeammateKey(6), QStringLiteral("player")}},
       metroId},
  };
  // Each plan is moved out of the vector, so its entries are not to be read after this loop.
  for (TeamPlan& plan : metroTeams) {
    co_await createTeam(session, std::move(plan));
    ++summary.teams;
  }
  // Has an owner but no further admins and no teams, and its id is dropped because nothing later
  // refers to it.
  LeaguePlan rival{QStringLiteral("Rival"),
                   qv::teams::TeamSport::soccer,
                   QStringLiteral("#8B5CF6"),
                   QStringLiteral("rival-admin"),
                   {}};
  co_await league(session, std::move(rival), summary);
  co_return metroId;
}

// Westend: the kicked player was removed, yet the user document still names
// the team (the stale teamIds the app must cope with).
async::Task<> seedDataBugs(SeedSession& session, SeedSummary& summary) {
  TeamPlan plan{QStringLiteral("Westend"),
                QStringLiteral("volleyball"),
                QStringLiteral("remover"),
                {{QStringLiteral("kicked"), QStringLiteral("player")}}};
  const QString teamId = co_await createTeam(session, std::move(plan));
  ++summary.teams;
  const QString remover = QStringLiteral("remover");
  // createTeam ended with the kicked player signed in, as the last to redeem, so the remover has
  // to sign in again before removing anyone.
  co_await asAccount(session, remover);
  QVariantMap removal{{QStringLiteral("teamId"), teamId}, {QStringLiteral("uid"), session.uidOf("kicked")}};
  co_await calling(session, "removeMember", std::move(removal));
  // Puts the team's id back on the user document after the removal. The order matters: the
  // mismatch between team and user has to be the last thing written. The union leaves the user's
  // other teams in place.
  docdb::FieldUpdates stale{{QStringLiteral("teamIds"), docdb::FieldValue::arrayUnion({teamId})}};
  const docdb::DocumentReference kicked = session.trusted().doc(qv::accounts::userPath(session.uidOf("kicked")));
  co_await writing(kicked, std::move(stale));
}

async::Task<> seedManagement(SeedSession& session, SeedSummary& summary) {
  // Teams whose membership is meant to be changed, each with accounts of its own so that changing
  // one leaves the others as they were. Driftwood Union has no joiners, which leaves its creator
  // as the only member, whereas Cinder Athletic gets a second admin.
  std::vector<TeamPlan> plans{
      {QStringLiteral("Harborline Kestrels"),
       QStringLiteral("softball"),
       QStringLiteral("mgmt-promoter"),
       {{QStringLiteral("mgmt-promotable"), QStringLiteral("player")}}},
      {QStringLiteral("Foxglove Rovers"),
       QStringLiteral("lacrosse"),
       QStringLiteral("mgmt-evictor"),
       {{QStringLiteral("mgmt-evicted"), QStringLiteral("player")}}},
      {QStringLiteral("Driftwood Union"), QStringLiteral("rugby"), QStringLiteral("mgmt-sole-admin"), {}},
      {QStringLiteral("Cinder Athletic"),
       QStringLiteral("ultimate"),
       QStringLiteral("mgmt-admin-a"),
       {{QStringLiteral("mgmt-admin-b"), QStringLiteral("admin")}}},
  };
  QString kestrels;
  for (TeamPlan& plan : plans) {
    const QString teamId = co_await createTeam(session, std::move(plan));
    // Keeps the id of the first plan only, since the string is no longer empty from the second
    // round on. Harborline Kestrels must therefore stay first in the list, or the invite below
    // would go to another team.
    if (kestrels.isEmpty()) kestrels = teamId;
    ++summary.teams;
  }
  // One invite code, mailed to the first address and then resent to the second.
  const QString promoter = QStringLiteral("mgmt-promoter");
  const QString original = QStringLiteral("mgmt-resend-old");
  const QString player = QStringLiteral("player");
  const QString code = co_await mailInvite(session, promoter, kestrels, original, player);
  QVariantMap resend{{QStringLiteral("teamId"), kestrels},
                     {QStringLiteral("code"), code},
                     {QStringLiteral("email"), session.emailOf(QStringLiteral("mgmt-resend-new"))}};
  co_await calling(session, "resendTeamInvite", std::move(resend));
  // The code is listed under both addresses, because resending keeps the code and changes whom it
  // is for. Either account can then be tried with it.
  summary.inviteCodes[original] = QStringList{code};
  summary.inviteCodes[QStringLiteral("mgmt-resend-new")] = QStringList{code};

  // The leagues whose ownership is handed over, whose admins are removed and
  // which is archived.
  std::vector<LeaguePlan> managedLeagues{
      {QStringLiteral("Sable Valley League"),
       qv::teams::TeamSport::basketball,
       QStringLiteral("#C08A1E"),
       QStringLiteral("mgmt-transfer-owner"),
       {QStringLiteral("mgmt-transfer-admin")}},
      {QStringLiteral("Copper Creek League"),
       qv::teams::TeamSport::baseball,
       QStringLiteral("#C08A1E"),
       QStringLiteral("mgmt-removal-owner"),
       {QStringLiteral("mgmt-removal-admin-a"), QStringLiteral("mgmt-removal-admin-b")}},
      {QStringLiteral("Wraithmoor League"),
       qv::teams::TeamSport::volleyball,
       QString::fromLatin1(qv::leagues::kDefaultLeagueColorHex),
       QStringLiteral("mgmt-archive-owner"),
       {}},
  };
  for (LeaguePlan& plan : managedLeagues) co_await league(session, std::move(plan), summary);
}

// Returns the team's id.
async::Task<QString> seedDues(SeedSession& session, SeedSummary& summary) {
  // The three players join before any dues are raised, because the requests are billed to every
  // member of the team.
  TeamPlan plan{QStringLiteral("Harbor Hawks"),
                QStringLiteral("baseball"),
                QStringLiteral("treasurer"),
                {{QStringLiteral("payer"), QStringLiteral("player")},
                 {QStringLiteral("partial"), QStringLiteral("player")},
                 {QStringLiteral("slacker"), QStringLiteral("player")}}};
  const QString teamId = co_await createTeam(session, std::move(plan));
  ++summary.teams;
  // The last joiner is still signed in at this point; the dues step signs in as the treasurer by
  // itself.
  co_await seedHarborHawksDues(session, teamId);
  co_return teamId;
}

// Harbor Hawks, with league dues overdue, play in Metro too. No seeded
// account runs both the team and the league, as linkTeamToOrganization
// asks, so the link is written as the backend writes it: the team's orgId
// and the league's teamIds, together.
async::Task<> linkIntoLeague(SeedSession& session, QString teamId, QString orgId) {
  docdb::Database& trusted = session.trusted();
  // One batch for both sides, so that the team does not name a league which fails to list it, or
  // the other way round. The union keeps the teams the league already holds.
  docdb::WriteBatch batch = trusted.batch();
  batch.update(trusted.doc(QStringLiteral("%1/%2").arg(QString::fromLatin1(teams::kTeamsCollection), teamId)),
               {{QStringLiteral("orgId"), orgId}});
  batch.update(
      trusted.doc(QStringLiteral("%1/%2").arg(QString::fromLatin1(qv::leagues::kOrganizationsCollection), orgId)),
      {{QStringLiteral("teamIds"), docdb::FieldValue::arrayUnion({teamId})}});
  async::Task<> committing = batch.commit();
  co_await std::move(committing);
}

// Metro's running season, started by its owner with every team it holds, so
// its schedule, standings and divisions have a season to work in.
async::Task<> startMetroSeason(SeedSession& session, QString orgId) {
  docdb::DocumentReference league = session.trusted().doc(
      QStringLiteral("%1/%2").arg(QString::fromLatin1(qv::leagues::kOrganizationsCollection), orgId));
  async::Task<docdb::DocumentSnapshot> reading = league.get();
  const docdb::DocumentSnapshot stored = co_await std::move(reading);
  QStringList teamIds;
  // The teams are taken from the stored league, not from a list kept by the seed. Harbor Hawks is
  // therefore part of the season only if linkIntoLeague has been committed before this runs.
  for (const docdb::Value& id : stored.data().at(QStringLiteral("teamIds")).toArray()) teamIds << id.toString();
  // The read above uses the trusted access and needs no account, but the callable has to be called
  // as the league's owner.
  co_await asAccount(session, QStringLiteral("org-owner"));
  QVariantMap request{{QStringLiteral("orgId"), orgId},
                      {QStringLiteral("name"), QStringLiteral("Spring")},
                      {QStringLiteral("teamIds"), teamIds}};
  co_await calling(session, "startOrgSeason", std::move(request));
}

// Metro's owner has told every team about the season and keeps a draft for
// later, so its announcements, the teams' strips and Team HQ have
// something to show.
async::Task<> seedMetroAnnouncements(SeedSession& session, QString orgId) {
  co_await asAccount(session, QStringLiteral("org-owner"));
  QVariantMap sent{{QStringLiteral("orgId"), orgId},
                   {QStringLiteral("title"), QStringLiteral("Spring kicks off Saturday")},
                   {QStringLiteral("body"), QStringLiteral("First whistle at 9:00 at Riverside Fields. Bring both "
                                                           "kits - the schedule says who wears which.")}};
  co_await calling(session, "sendOrgAnnouncement", std::move(sent));
  // A draft is the admin's own direct write, stored as the editor saves it.
  const docdb::DocumentReference draft =
      session.trusted()
          .collection(QStringLiteral("%1/%2/%3")
                          .arg(QString::fromLatin1(qv::leagues::kOrganizationsCollection), orgId,
                               QString::fromLatin1(qv::leagues::kAnnouncementsCollection)))
          .doc();
  // The draft status goes with an empty sending time and a recipient count of 0, since nobody has
  // received it. The creation time is filled in by the database when it stores the document, not
  // taken from the session's clock.
  docdb::Map stored{{QStringLiteral("title"), QStringLiteral("Picture day")},
                    {QStringLiteral("body"), QStringLiteral("Team photos before the second round of games.")},
                    {QStringLiteral("createdBy"), session.uidOf(QStringLiteral("org-owner"))},
                    {QStringLiteral("createdByName"), nullptr},
                    {QStringLiteral("createdAt"), docdb::FieldValue::serverTimestamp()},
                    {QStringLiteral("status"), QStringLiteral("draft")},
                    {QStringLiteral("sentAt"), nullptr},
                    {QStringLiteral("recipientCount"), 0}};
  async::Task<> storing = draft.set(std::move(stored));
  co_await std::move(storing);
}

// For the debug sign-in sheet, which reads them back through
// "shortcutInviteCodes".
async::Task<> storeShortcutCodes(SeedSession& session, const std::map<QString, QStringList>& inviteCodes) {
  // One field for each account key, holding its codes as an array in the order they were recorded;
  // invitee, for example, gets two entries and claimer one.
  docdb::Map stored;
  for (const auto& [key, codes] : inviteCodes) {
    docdb::Array values(codes.begin(), codes.end());
    stored.emplace(key, std::move(values));
  }
  const docdb::DocumentReference document =
      session.trusted().doc(QString::fromLatin1(qv::backend::accounts::kShortcutInviteCodesPath));
  async::Task<> storing = document.set(std::move(stored));
  co_await std::move(storing);
}

}  // namespace

async::Task<SeedSummary> seedLocalBackend(core::BackendApp& app, SeedSettings settings,
                                          core::AppEnvironment environment) {
  // Comes before the settings are looked at and before a session exists, so that the environment
  // is checked ahead of any access to the backend.
  requireLocalEnvironment(environment);
  // Has to be checked while the settings are still here, as they are moved into the session right
  // after.
  if (settings.password.isEmpty() || settings.mailDomain.isEmpty())
    throw SeedError(QStringLiteral("no-settings"),
                    QStringLiteral("This build has no shortcut password or mail domain."));
  // The steps below hold references to the session and the summary, which live in this coroutine.
  // Each step is awaited to its end before the next starts, so neither reference outlives its
  // object.
  SeedSession session(app, std::move(settings));
  // The first seed account serves as the mark of an earlier run. It is also the first one created,
  // so a run that broke off later counts as seeded too and is refused instead of being continued.
  const QString first = qv::accounts::seedAccounts().front().key;
  const bool seededBefore = co_await session.exists(first);
  // Signing out before the result is looked at covers both outcomes, the refusal as well as the
  // fresh start.
  co_await session.signOut();
  if (seededBefore)
    throw SeedError(QStringLiteral("already-seeded"),
                    QStringLiteral("The backend already holds the demo accounts (%1).").arg(session.emailOf(first)));

  // A complete run counts 11 teams (1 + 1 + 2 + 1 + 1 + 4 + 1, in the order of the steps) and 6
  // leagues: Metro, Rival, Riverside and the three managed ones.
  SeedSummary summary;
  co_await seedAccounts(session, summary);
  co_await seedTeamWithHistory(session, summary);
  co_await seedRoleMatrix(session, summary);
  const QString metroId = co_await seedLeagues(session, summary);
  co_await seedInvites(session, summary);
  co_await seedDataBugs(session, summary);
  co_await seedManagement(session, summary);
  const QString hawksId = co_await seedDues(session, summary);
  // The link needs the ids of both seedLeagues and seedDues, and must come before the season,
  // which takes in the teams the league lists at that moment.
  co_await linkIntoLeague(session, hawksId, metroId);
  co_await startMetroSeason(session, metroId);
  co_await seedMetroAnnouncements(session, metroId);
  // Runs after every step that adds invite codes, because the document is written once from the
  // finished map.
  co_await storeShortcutCodes(session, summary.inviteCodes);
  co_await session.signOut();
  co_return summary;
}

}  // namespace qv::backend::seed
