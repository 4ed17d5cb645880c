/*
 * Sends a push to the playing members who have not yet answered an event. sendRsvpReminder checks
 * the caller and the event, applies the send limit, then reads the roster, the answers and the
 * members. It turns those three snapshots into sets of uids and pushes one shared message to each
 * member left after the exclusions.
 */
#include "backend/teams/rsvp_reminder_callable.h"

#include <QSet>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/push_sender.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "core/records/record.h"
#include "features/schedule/models/schedule_paths.h"
#include "features/schedule/models/team_event.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/functions/functions_exception.h"
#include "platform/messaging/push_message.h"

namespace qv::backend::teams {

namespace {

namespace docdb = platform::docdb;
using platform::functions::FunctionsException;
using namespace qv::teams;

const QString kReminderType = QStringLiteral("event_reminder");

// The uids that documents of a query carry in their `uid` field, of those
// that `counts` keeps.
QSet<QString> uidsOf(const docdb::QuerySnapshot& snapshot, bool (*counts)(const docdb::DocumentSnapshot&)) {
  // A set, so a uid found in several documents counts once and the later lookups are cheap.
  QSet<QString> uids;
  for (const docdb::DocumentSnapshot& document : snapshot.docs()) {
    const docdb::Value* uid = document.get(QStringLiteral("uid"));
    // Documents whose `uid` is missing or not a string are skipped rather than failing the whole
    // reminder.
    if (uid && uid->type() == docdb::ValueType::String && counts(document)) uids.insert(uid->toString());
  }
  return uids;
}

// A missing or non-boolean field reads as false, so such an entry belongs to a playing member, who
// is reminded.
bool isManagerOnly(const docdb::DocumentSnapshot& entry) {
  const docdb::Value* managerOnly = entry.get(QStringLiteral("managerOnly"));
  return managerOnly && managerOnly->type() == docdb::ValueType::Boolean && managerOnly->toBool();
}

bool everyDocument(const docdb::DocumentSnapshot&) { return true; }

platform::messaging::PushMessage reminderFor(const QString& teamName, const schedule::TeamEvent& event,
                                             const QString& teamId) {
  platform::messaging::PushMessage message;
  message.notification = platform::messaging::PushNotification{
      .title = teamName,
      .body = QStringLiteral("Are you in for %1? Let your team know.").arg(event.title),
  };
  message.data = {{QStringLiteral("type"), kReminderType}, {QStringLiteral("teamId"), teamId}};
  return message;
}

}  // namespace

platform::async::Task<QVariantMap> sendRsvpReminder(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const QString seasonId = requireDocumentId(request.data, QStringLiteral("seasonId"));
  const QString eventId = requireDocumentId(request.data, QStringLiteral("eventId"));
  docdb::Database& trusted = services.database;
  // Comes before the event is read, so a caller who is not a manager is refused in the same way
  // whether or not the event exists.
  co_await requireManager(trusted, teamId, caller.uid);
  const Team team = co_await requireTeam(trusted, teamId);

  const docdb::DocumentReference seasonRef =
      teamDocument(trusted, teamId).collection(QString::fromLatin1(kSeasonsCollection)).doc(seasonId);
  const docdb::DocumentReference eventRef =
      seasonRef.collection(QString::fromLatin1(schedule::kEventsCollection)).doc(eventId);
  const docdb::DocumentSnapshot eventSnapshot = co_await eventRef.get();
  if (!eventSnapshot.exists()) {
    throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("That event is gone."));
  }
  const schedule::TeamEvent event = core::fromData<schedule::TeamEvent>(eventSnapshot.data(), eventId);
  // The limit gets a key for each event, such as "rsvp:t1/s1/e1", so reminders about different
  // events have different targets. It is applied after the existence check, so a wrong event id
  // never reaches it, and before the three collection reads, which a refused request therefore
  // skips.
  send_limits::requireReminder(services.limits, caller.uid,
                               QStringLiteral("rsvp:%1/%2/%3").arg(teamId, seasonId, eventId));

  const docdb::CollectionReference rosterRef = seasonRef.collection(QString::fromLatin1(kRosterEntriesCollection));
  const docdb::QuerySnapshot roster = co_await rosterRef.get();
  const docdb::CollectionReference rsvpsRef = eventRef.collection(QString::fromLatin1(schedule::kRsvpsCollection));
  const docdb::QuerySnapshot rsvps = co_await rsvpsRef.get();
  const docdb::CollectionReference membersRef = membersCollection(trusted, teamId);
  const docdb::QuerySnapshot members = co_await membersRef.get();
  const QSet<QString> managersOnly = uidsOf(roster, &isManagerOnly);
  // Having answered is what matters, not the answer: "notGoing" excludes a member just as "going"
  // does.
  const QSet<QString> answered = uidsOf(rsvps, &everyDocument);
  // The loop starts from the members, not the roster. A member without a roster entry is still
  // reminded, while an entry whose person is no longer a member gets nothing.
  const QSet<QString> everyone = uidsOf(members, &everyDocument);

  const platform::messaging::PushMessage message = reminderFor(team.name, event, teamId);
  int reminded = 0;
  // The manager sending it is not reminded by her own reminder.
  for (const QString& uid : everyone) {
    // With members ada, bob, cy and dee, where ada sends, bob has answered and dee is
    // manager-only, just cy is pushed and the count is 1.
    if (uid == caller.uid || managersOnly.contains(uid) || answered.contains(uid)) continue;
    co_await services.push.sendToUser(uid, message);
    // Counts members, not devices, and only after sendToUser has finished without throwing.
    ++reminded;
  }
  co_return QVariantMap{{QStringLiteral("remindedCount"), reminded}};
}

}  // namespace qv::backend::teams
