/*
 * Builds the database paths, queries and writes for a season's events and the RSVPs beneath each
 * event. The reference methods chain from the season document to its events, one event, its RSVPs
 * and one member's answer, and the watches, reads and writes start from one of these. Watches map
 * snapshots to plain records, while the tasks are coroutines taking their arguments by value,
 * since a reference parameter could dangle once the body suspends. The database and the clock are
 * borrowed pointers and must outlive the repository.
 */
#include "features/schedule/data/event_repository.h"

#include "core/records/record_converter.h"
#include "core/records/timestamp_converter.h"
#include "features/schedule/models/schedule_paths.h"
#include "features/teams/data/aggregate_count.h"
#include "features/teams/data/team_references.h"
#include "platform/async/clock.h"

namespace qv::schedule {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using core::records::converter;

// One key for the range filters and the sort orders, so that a bound and its ordering cannot drift
// apart.
const QString kStartTime = QStringLiteral("startTime");

// Delivers the full list of records for each snapshot, not the changes since the previous one, so
// a listener can replace what it holds.
template <class T>
async::Stream<std::vector<T>> recordsOf(const docdb::TypedQuery<T>& query) {
  return query.snapshots().map([](const docdb::TypedQuerySnapshot<T>& snapshot) { return snapshot.records(); });
}

// Goes through the local calendar date, so the result is midnight in the local zone rather than in
// UTC: at 14:30 on 5 January it gives 5 January 00:00 local. The upcoming query includes this
// bound and the past query excludes it, so an event at exactly midnight is upcoming and not also
// past.
docdb::Value startOfToday(const async::Clock& clock) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch()).count();
  const QDate today = core::DateTime::fromMicrosecondsSinceEpoch(micros).localDate();
  return *core::timestampToJson(core::DateTime::local(today.year(), today.month(), today.day()));
}

}  // namespace

docdb::TypedCollectionReference<TeamEvent> EventRepository::eventsCollection(const QString& teamId,
                                                                             const QString& seasonId) const {
  // The typed season reference is unwrapped with raw() so that the subcollection can be opened and
  // given the converter for its own record type.
  return teams::seasonDocument(*m_database, teamId, seasonId)
      .raw()
      .collection(QString::fromLatin1(kEventsCollection))
      .withConverter(converter<TeamEvent>());
}

docdb::TypedDocumentReference<TeamEvent> EventRepository::eventDocument(const QString& teamId, const QString& seasonId,
                                                                        const QString& eventId) const {
  return eventsCollection(teamId, seasonId).doc(eventId);
}

// Only builds a path: nothing here checks that the event exists, so answers can be addressed below
// an event without a document.
docdb::TypedCollectionReference<Rsvp> EventRepository::rsvpsCollection(const QString& teamId, const QString& seasonId,
                                                                       const QString& eventId) const {
  return eventDocument(teamId, seasonId, eventId)
      .raw()
      .collection(QString::fromLatin1(kRsvpsCollection))
      .withConverter(converter<Rsvp>());
}

// The member's uid is the document id, which is what holds each member to one answer per event.
docdb::TypedDocumentReference<Rsvp> EventRepository::rsvpDocument(const QString& teamId, const QString& seasonId,
                                                                  const QString& eventId, const QString& uid) const {
  return rsvpsCollection(teamId, seasonId, eventId).doc(uid);
}

async::Stream<std::vector<TeamEvent>> EventRepository::watchUpcomingEvents(const QString& teamId,
                                                                           const QString& seasonId) const {
  return recordsOf<TeamEvent>(eventsCollection(teamId, seasonId)
                                  .where(kStartTime, docdb::FilterOp::GreaterOrEqual, startOfToday(*m_clock))
                                  .orderBy(kStartTime));
}

async::Stream<std::vector<TeamEvent>> EventRepository::watchPastEvents(const QString& teamId, const QString& seasonId,
                                                                       int limit) const {
  // The descending order decides which events the limit keeps: with 12 past events and a limit of
  // 6, the six latest arrive, where an ascending order would give the six oldest.
  return recordsOf<TeamEvent>(eventsCollection(teamId, seasonId)
                                  .where(kStartTime, docdb::FilterOp::Less, startOfToday(*m_clock))
                                  .orderBy(kStartTime, docdb::Direction::Descending)
                                  .limit(limit));
}

async::Stream<std::vector<TeamEvent>> EventRepository::watchSeasonEvents(const QString& teamId,
                                                                         const QString& seasonId) const {
  return recordsOf<TeamEvent>(eventsCollection(teamId, seasonId).orderBy(kStartTime));
}

async::Stream<std::optional<TeamEvent>> EventRepository::watchEvent(const QString& teamId, const QString& seasonId,
                                                                    const QString& eventId) const {
  return eventDocument(teamId, seasonId, eventId)
      .snapshots()
      .map([](const docdb::TypedDocumentSnapshot<TeamEvent>& snapshot) { return snapshot.data(); });
}

async::Stream<std::vector<Rsvp>> EventRepository::watchRsvps(const QString& teamId, const QString& seasonId,
                                                             const QString& eventId) const {
  return recordsOf<Rsvp>(rsvpsCollection(teamId, seasonId, eventId));
}

async::Task<std::optional<Rsvp>> EventRepository::readRsvp(QString teamId, QString seasonId, QString eventId,
                                                           QString uid) const {
  const auto document = rsvpDocument(teamId, seasonId, eventId, uid);
  const docdb::TypedDocumentSnapshot<Rsvp> snapshot = co_await document.get();
  co_return snapshot.data();
}

// The id inside `event` is not stored, and the reference that add yields is dropped, so a caller
// who needs the new id has to find the event through a query or a watch.
async::Task<> EventRepository::createEvent(QString teamId, QString seasonId, TeamEvent event) const {
  const auto events = eventsCollection(teamId, seasonId);
  co_await events.add(event);
}

async::Task<> EventRepository::writeRsvp(QString teamId, QString seasonId, QString eventId, Rsvp rsvp) const {
  // The path is taken from the record itself, so the document id and the stored uid agree.
  const auto document = rsvpDocument(teamId, seasonId, eventId, rsvp.uid);
  // Default options ask for no merge, so nothing from an earlier answer survives the write.
  const docdb::SetOptions whole;
  co_await document.set(rsvp, whole);
}

// Relies on a count skipping nulls. For the statuses going, maybe, going and the argument "going"
// the rows become 1, null, 1 and the count is 2; a 0 in place of null would be counted too and
// give 3.
docdb::Expr EventRepository::rsvpStatusCount(const QString& status) {
  return docdb::Expr::conditional(
      docdb::Expr::equal(docdb::Expr::field(QStringLiteral("status")), docdb::Expr::constant(status)),
      docdb::Expr::constant(1), docdb::Expr::constant(nullptr));
}

// Each status name serves twice, as the stored value to compare with and as the alias its count is
// looked up by, so the aggregate and the lookup must use the same string. An event without RSVPs
// gives three zeros.
async::Task<RsvpStatusCounts> EventRepository::countRsvpsByStatus(QString teamId, QString seasonId,
                                                                  QString eventId) const {
  const QString rsvps = rsvpsCollection(teamId, seasonId, eventId).collection().path();
  const QString going = core::enumName(RsvpStatus::going);
  const QString maybe = core::enumName(RsvpStatus::maybe);
  const QString notGoing = core::enumName(RsvpStatus::notGoing);
  const std::vector<docdb::Aggregate> counts{docdb::Aggregate::count(rsvpStatusCount(going), going),
                                             docdb::Aggregate::count(rsvpStatusCount(maybe), maybe),
                                             docdb::Aggregate::count(rsvpStatusCount(notGoing), notGoing)};
  const docdb::Pipeline pipeline = m_database->pipeline().collection(rsvps).aggregate(counts);
  const std::vector<docdb::PipelineResult> rows = co_await pipeline.execute();
  // Filled by position in the order going, maybe, notGoing. The fields are plain ints, so a
  // swapped pair would still compile.
  const RsvpStatusCounts counted{teams::aggregateCount(rows, going), teams::aggregateCount(rows, maybe),
                                 teams::aggregateCount(rows, notGoing)};
  co_return counted;
}

}  // namespace qv::schedule
