/*
 * Sends a league announcement to the members of the league's teams. The request is validated and
 * the caller checked first, then the teams and their members are gathered. One transaction stores
 * the announcement as sent, puts a copy under each team and logs the action. Pushes follow only
 * after that commit, one person at a time, and skip those who have turned them off. The gathered
 * audience feeds all of it: the copies, the recipient count and the pushes.
 */
#include "backend/leagues/announcement_callable.h"

#include <QList>
#include <QSet>
#include <exception>
#include <optional>
#include <vector>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/push_sender.h"
#include "backend/core/request_fields.h"
#include "backend/core/text_limits.h"
#include "backend/leagues/audit_log.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "backend/leagues/org_admin_reads.h"
#include "backend/teams/member_names.h"
#include "core/records/record.h"
#include "features/accounts/models/notification_preferences.h"
#include "features/leagues/models/announcement_rules.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_announcement.h"
#include "features/leagues/models/team_league_announcement.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/transaction.h"
#include "platform/docdb/write_batch.h"
#include "platform/messaging/push_message.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::OrgAnnouncement;
using qv::leagues::OrgAnnouncementStatus;
using qv::leagues::TeamLeagueAnnouncement;

const QString kPushType = QStringLiteral("org_announcement");
// The longest body a push shows, counted in QString's UTF-16 units and including the ellipsis.
constexpr qsizetype kPushBodyLength = 200;

// A missing field, a value that isn't text and a text of blanks all become an empty string here,
// so they share one refusal with a text that is too long. The caller's message has to fit all of
// these cases.
QString requireAnnouncementText(const QVariantMap& data, const QString& field, int maxLength, const QString& message) {
  const QVariant value = data.value(field);
  const QString text = value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
  if (text.isEmpty() || !fitsLength(text, maxLength)) failLeague(QStringLiteral("invalid-argument"), message);
  return text;
}

// Absent or null means a new announcement. Any other value must pass as a document id, so a
// malformed one is refused and not quietly treated as new.
std::optional<QString> draftIdOf(const QVariantMap& data) {
  const QVariant value = data.value(QStringLiteral("announcementId"));
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return requireDocumentId(data, QStringLiteral("announcementId"));
}

// The people of the league's teams, each once, with the first team they
// were found on; and the teams themselves.
struct Audience {
  // Includes teams without members, which still get their copy of the announcement.
  std::vector<QString> teamIds;
  // In the order found; its size is the recipient count.
  QList<QString> uids;
  // Serves both as the record of who was already found and as the source of the teamId in each
  // person's push.
  QHash<QString, QString> teamOf;
};

// Reads the teams one after another, with one members query for each. orgId is taken by value so
// that the coroutine owns its copy across the awaits, while trusted is a reference and must
// outlive the task.
async::Task<Audience> audienceOf(docdb::Database& trusted, QString orgId) {
  const docdb::Query teamsQuery = trusted.collection(QString::fromLatin1(qv::teams::kTeamsCollection))
                                      .where(QStringLiteral("orgId"), docdb::FilterOp::Equal, orgId);
  const docdb::QuerySnapshot teams = co_await teamsQuery.get();
  Audience audience;
  for (const docdb::DocumentSnapshot& team : teams.docs()) {
    audience.teamIds.push_back(team.id());
    const docdb::CollectionReference membersRef =
        teamRef(trusted, team.id()).collection(QString::fromLatin1(qv::teams::kMembersCollection));
    const docdb::QuerySnapshot members = co_await membersRef.get();
    for (const docdb::DocumentSnapshot& member : members.docs()) {
      // Someone on teams A and B, with A read first, is counted once and keeps A as their team.
      if (audience.teamOf.contains(member.id())) continue;
      audience.teamOf.insert(member.id(), team.id());
      audience.uids << member.id();
    }
  }
  co_return audience;
}

// On unless the user document turns it off; a document that does not read
// keeps the default.
async::Task<bool> wantsAnnouncements(docdb::Database& trusted, QString uid) {
  const docdb::DocumentReference userRef = trusted.collection(QStringLiteral("users")).doc(uid);
  const docdb::DocumentSnapshot user = co_await userRef.get();
  // No user document means no push, unlike a document that merely lacks preferences, which counts
  // as a yes.
  if (!user.exists()) co_return false;
  // Held in a local because the iterator found below points into it.
  const docdb::Map data = user.data();
  const auto preferences = data.find(QStringLiteral("notificationPreferences"));
  if (preferences == data.end() || !preferences->second.asMap()) co_return true;
  try {
    co_return core::fromData<accounts::NotificationPreferences>(*preferences->second.asMap()).orgAnnouncementsEnabled;
  } catch (const std::exception&) {
    co_return true;
  }
}

// Puts the league's name before the title, so the reader sees who is writing, and adds the ids of
// the league and of one of the person's teams as data.
platform::messaging::PushMessage pushFor(const QString& leagueName, const QString& title, const QString& body,
                                         const QString& orgId, const QString& teamId) {
  platform::messaging::PushMessage message;
  // One place is kept for the ellipsis: a body of 250 becomes its first 199 plus "…", 200 in all,
  // while a body of exactly 200 stays whole. Only the push is shortened; the stored texts keep the
  // full body.
  const QString shown = body.size() > kPushBodyLength ? body.left(kPushBodyLength - 1) + QStringLiteral("…") : body;
  message.notification =
      platform::messaging::PushNotification{.title = leagueName + QStringLiteral(": ") + title, .body = shown};
  message.data = {
      {QStringLiteral("type"), kPushType}, {QStringLiteral("orgId"), orgId}, {QStringLiteral("teamId"), teamId}};
  return message;
}

}  // namespace

async::Task<QVariantMap> sendOrgAnnouncement(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QString title =
      requireAnnouncementText(request.data, QStringLiteral("title"), qv::leagues::kAnnouncementTitleMaxLength,
                              QStringLiteral("Give the announcement a title of at most 80 characters."));
  const QString body =
      requireAnnouncementText(request.data, QStringLiteral("body"), qv::leagues::kAnnouncementBodyMaxLength,
                              QStringLiteral("Write a message of at most 2000 characters."));
  // Text and draft id are checked before the first database read, so a malformed request costs
  // none.
  const std::optional<QString> draftId = draftIdOf(request.data);
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague league = co_await checking;
  async::Task<std::optional<QString>> naming = teams::storedDisplayName(trusted, caller.uid);
  const std::optional<QString> senderName = co_await naming;
  // Gathered once, before the transaction, so the stored count, the team copies and the pushes all
  // describe the same set of people and teams.
  async::Task<Audience> gathering = audienceOf(trusted, orgId);
  const Audience audience = co_await gathering;
  // The announcement, its activity entry and one copy per team.
  if (audience.teamIds.size() + 2 > docdb::WriteBatch::kMaxWrites)
    failLeague(QStringLiteral("failed-precondition"),
               QStringLiteral("This league has too many teams to reach at once."));

  const docdb::CollectionReference announcements =
      leagueRef(trusted, orgId).collection(QString::fromLatin1(qv::leagues::kAnnouncementsCollection));
  // A draft keeps its document and id when it is sent; otherwise a new id is taken now, because
  // the team copies and the audit entry refer to it too.
  const docdb::DocumentReference announcementRef = draftId ? announcements.doc(*draftId) : announcements.doc();
  const core::DateTime now = timeNow(services.clock);
  const int recipientCount = int(audience.uids.size());
  const QString callerUid = caller.uid;
  const QString leagueName = league.organization.name;
  const std::vector<QString> teamIds = audience.teamIds;
  async::Clock& clock = services.clock;
  // The draft is read inside, so one deleted or sent meanwhile is refused.
  std::function<async::Task<bool>(docdb::Transaction&)> sending =
      [&trusted, &clock, announcementRef, draftId, title, body, now, recipientCount, callerUid, senderName, leagueName,
       orgId, teamIds](docdb::Transaction& transaction) -> async::Task<bool> {
    OrgAnnouncement announcement{.createdBy = callerUid, .createdByName = senderName, .createdAt = now};
    if (draftId) {
      async::Task<docdb::DocumentSnapshot> reading = transaction.get(announcementRef);
      const docdb::DocumentSnapshot stored = co_await reading;
      // Stays empty when the document is missing or does not read, so both cases end in the same
      // refusal as a draft already sent.
      std::optional<OrgAnnouncement> draft;
      if (stored.exists()) {
        try {
          draft = core::fromData<OrgAnnouncement>(stored.data(), stored.id());
        } catch (const std::exception&) {
        }
      }
      if (!draft || draft->status != OrgAnnouncementStatus::draft)
        failLeague(QStringLiteral("failed-precondition"), QStringLiteral("That draft is gone or was already sent."));
      // Being an admin of the league is not enough here: another admin's draft is refused even
      // though the caller passed the check above.
      if (draft->createdBy != callerUid)
        failLeague(QStringLiteral("permission-denied"),
                   QStringLiteral("Only the admin who wrote a draft can send it."));
      // The time of writing survives the sending, so createdAt can be earlier than sentAt. For an
      // announcement sent without a draft the two are equal.
      announcement.createdAt = draft->createdAt;
    }
    // Title and body come from the request and not from the stored draft, so last edits made while
    // sending are what goes out, and the client must send both texts along with the draft's id.
    announcement.title = title;
    announcement.body = body;
    announcement.status = OrgAnnouncementStatus::sent;
    announcement.sentAt = now;
    announcement.recipientCount = recipientCount;
    transaction.set(announcementRef, core::toData(announcement));
    const TeamLeagueAnnouncement delivered{
        .orgId = orgId, .orgName = leagueName, .title = title, .body = body, .sentAt = now};
    // Each copy uses the announcement's own id, so a team's copy can be matched to its original.
    // With 3 teams the transaction makes 5 writes: the announcement, 3 copies and the audit entry.
    for (const QString& teamId : teamIds) {
      transaction.set(teamRef(trusted, teamId)
                          .collection(QString::fromLatin1(qv::leagues::kTeamLeagueAnnouncementsCollection))
                          .doc(announcementRef.id()),
                      core::toData(delivered));
    }
    addAuditEntry(trusted, transaction, clock, orgId,
                  {.actorUid = callerUid,
                   .actorName = senderName,
                   .action = qv::leagues::OrgAuditAction::sentAnnouncement,
                   .targetName = title,
                   .targetId = announcementRef.id()});
    co_return true;
  };
  // Throws when the draft is refused or the commit fails, and in that case the push loop below is
  // not reached.
  async::Task<bool> committing = trusted.runTransaction(std::move(sending));
  co_await committing;

  for (const QString& uid : audience.uids) {
    async::Task<bool> asking = wantsAnnouncements(trusted, uid);
    // The person is left out of the push only; the announcement is still stored under their team,
    // and they remain in recipientCount.
    if (!co_await asking) continue;
    async::Task<int> pushing =
        services.push.sendToUser(uid, pushFor(leagueName, title, body, orgId, audience.teamOf.value(uid)));
    co_await pushing;
  }
  // Tells how many people the league's teams hold, not how many pushes went out: with 10 members
  // of whom 4 turned pushes off, the answer is still 10.
  co_return QVariantMap{{QStringLiteral("recipientCount"), recipientCount}};
}

}  // namespace qv::backend::leagues
