/*
 * Works out whom to remind by subtraction: the team's members, less those with a vote document,
 * less those on the roster only to manage. Before that the request passes its checks in order,
 * from the caller and the ids through the manager's role, the team and the poll to the sending
 * limit, and a failed check ends the call with an exception. The limit comes last, so a refused
 * request or a closed poll uses none of it. The helpers are coroutines that take their strings by
 * value, because their bodies go on after a suspension, when a caller's temporary may be gone.
 */
#include "backend/polls/send_poll_reminder_callable.h"

#include <QSet>
#include <exception>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/push_sender.h"
#include "backend/core/request_fields.h"
#include "backend/core/send_limits.h"
#include "backend/teams/team_documents.h"
#include "backend/teams/team_reads.h"
#include "core/records/record.h"
#include "features/polls/models/poll.h"
#include "features/polls/models/poll_paths.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"
#include "platform/functions/functions_exception.h"

namespace qv::backend::polls {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::polls;
using platform::functions::FunctionsException;

async::Task<docdb::QuerySnapshot> readAll(docdb::Database& trusted, QString path) {
  const docdb::CollectionReference collection = trusted.collection(path);
  async::Task<docdb::QuerySnapshot> reading = collection.get();
  co_return co_await reading;
}

// Those on the running season's roster only to manage are no players.
async::Task<QSet<QString>> managerOnlyUids(docdb::Database& trusted, qv::teams::Team team) {
  // Without a running season there is no roster to consult, so nobody is left out as manager-only.
  const std::optional<QString> seasonId = teams::runningSeasonId(team);
  if (!seasonId) co_return QSet<QString>{};
  // For team t1 and season s1 the path starts teams/t1/seasons/s1/. The team's id is dereferenced
  // unchecked, so `team` must carry one.
  async::Task<docdb::QuerySnapshot> reading =
      readAll(trusted, QStringLiteral("teams/%1/seasons/%2/%3")
                           .arg(*team.id, *seasonId, QString::fromLatin1(qv::teams::kRosterEntriesCollection)));
  const docdb::QuerySnapshot roster = co_await reading;
  QSet<QString> uids;
  for (const docdb::DocumentSnapshot& doc : roster.docs()) {
    try {
      const auto entry = core::fromData<qv::teams::RosterEntry>(doc.data(), doc.id());
      // Collects the entry's uid, which the caller compares with the ids of the member documents.
      if (entry.managerOnly) uids.insert(entry.uid);
    } catch (const std::exception&) {
      // An entry that does not read marks nobody as manager-only.
    }
  }
  co_return uids;
}

async::Task<> remind(BackendServices& services, QString uid, QString teamId, QString pollId, QString question) {
  platform::messaging::PushMessage message;
  // The poll's question is the text of the notification; the data below carries the type and the
  // ids that tell which poll it is about.
  message.notification = platform::messaging::PushNotification{QStringLiteral("Poll reminder"), question};
  message.data = {{QStringLiteral("type"), QStringLiteral("poll_reminder")},
                  {QStringLiteral("teamId"), teamId},
                  {QStringLiteral("pollId"), pollId}};
  // The number this returns is dropped, so remindedCount counts the members handled here and says
  // nothing about deliveries.
  async::Task<int> sending = services.push.sendToUser(uid, message);
  co_await sending;
}

}  // namespace

async::Task<QVariantMap> sendPollReminder(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString teamId = requireDocumentId(request.data, QStringLiteral("teamId"));
  const QString pollId = requireDocumentId(request.data, QStringLiteral("pollId"));
  docdb::Database& trusted = services.database;
  // Awaited only for its refusal: the member it returns is not used, but a caller who is no
  // manager gets no further.
  async::Task<qv::teams::TeamMember> checking = teams::requireManager(trusted, teamId, caller.uid);
  co_await checking;
  async::Task<qv::teams::Team> readingTeam = teams::requireTeam(trusted, teamId);
  const qv::teams::Team team = co_await readingTeam;

  const docdb::DocumentReference pollReference = trusted.doc(pollsPath(teamId) + QLatin1Char('/') + pollId);
  async::Task<docdb::DocumentSnapshot> readingPoll = pollReference.get();
  const docdb::DocumentSnapshot pollSnapshot = co_await readingPoll;
  if (!pollSnapshot.exists())
    throw FunctionsException(QStringLiteral("not-found"), QStringLiteral("That poll no longer exists."));
  const Poll poll = core::fromData<Poll>(pollSnapshot.data(), pollId);
  // Returns before the limit is touched, so asking about a closed poll costs the manager no
  // reminder. Openness is judged by the backend's clock.
  if (!poll.isOpen(teams::nowOf(services.clock))) co_return QVariantMap{{QStringLiteral("remindedCount"), 0}};
  // The key joins caller and poll, as in poll:t1/p1, so reminders about another poll or by another
  // manager are counted apart. It stands before the first push, so a refused call reaches nobody.
  send_limits::requireReminder(services.limits, caller.uid, QStringLiteral("poll:%1/%2").arg(teamId, pollId));

  async::Task<docdb::QuerySnapshot> readingVotes = readAll(trusted, votesPath(teamId, pollId));
  const docdb::QuerySnapshot votes = co_await readingVotes;
  QSet<QString> voted;
  // A vote's document id is the voter's uid, so the ids are enough. Any document counts as having
  // voted, whatever it picks and even if it would not read as a Vote.
  for (const docdb::DocumentSnapshot& doc : votes.docs()) voted.insert(doc.id());
  async::Task<QSet<QString>> readingManagers = managerOnlyUids(trusted, team);
  const QSet<QString> managersOnly = co_await readingManagers;
  async::Task<docdb::QuerySnapshot> readingMembers = readAll(trusted, QStringLiteral("teams/%1/members").arg(teamId));
  const docdb::QuerySnapshot members = co_await readingMembers;

  int reminded = 0;
  for (const docdb::DocumentSnapshot& member : members.docs()) {
    if (voted.contains(member.id()) || managersOnly.contains(member.id())) continue;
    // Each send finishes before the next begins, and a member is counted only after theirs has
    // returned.
    async::Task<> sending = remind(services, member.id(), teamId, pollId, poll.question);
    co_await std::move(sending);
    ++reminded;
  }
  co_return QVariantMap{{QStringLiteral("remindedCount"), reminded}};
}

}  // namespace qv::backend::polls
