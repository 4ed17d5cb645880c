#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "features/schedule/models/rsvp.h"
#include "features/schedule/models/team_event.h"
#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/docdb/pipeline.h"
#include "platform/docdb/typed.h"

namespace qv::platform::async {
class Clock;
}

namespace qv::schedule {

// How many answers of each kind an event has.
struct RsvpStatusCounts {
  int going = 0;
  int maybe = 0;
  int notGoing = 0;

  bool operator==(const RsvpStatusCounts&) const = default;
};

// The events of a team season and their RSVPs. "Today" starts at local
// midnight of the clock's current date, taken when a query is built: a
// stream keeps its bound for its whole life.
class EventRepository {
 public:
  EventRepository(platform::docdb::Database& database, platform::async::Clock& clock)
      : m_database(&database), m_clock(&clock) {}

  platform::docdb::TypedCollectionReference<TeamEvent> eventsCollection(const QString& teamId,
                                                                        const QString& seasonId) const;
  platform::docdb::TypedDocumentReference<TeamEvent> eventDocument(const QString& teamId, const QString& seasonId,
                                                                   const QString& eventId) const;
  platform::docdb::TypedCollectionReference<Rsvp> rsvpsCollection(const QString& teamId, const QString& seasonId,
                                                                  const QString& eventId) const;
  platform::docdb::TypedDocumentReference<Rsvp> rsvpDocument(const QString& teamId, const QString& seasonId,
                                                             const QString& eventId, const QString& uid) const;

  // Starting at or after the start of today, oldest first: an event of this
  // morning stays upcoming all day.
  platform::async::Stream<std::vector<TeamEvent>> watchUpcomingEvents(const QString& teamId,
                                                                      const QString& seasonId) const;
  // Starting before today, newest first, at most `limit`.
  platform::async::Stream<std::vector<TeamEvent>> watchPastEvents(const QString& teamId, const QString& seasonId,
                                                                  int limit = 6) const;
  // Every event of the season, oldest first.
  platform::async::Stream<std::vector<TeamEvent>> watchSeasonEvents(const QString& teamId,
                                                                    const QString& seasonId) const;
  // None while the event does not exist.
  platform::async::Stream<std::optional<TeamEvent>> watchEvent(const QString& teamId, const QString& seasonId,
                                                               const QString& eventId) const;
  platform::async::Stream<std::vector<Rsvp>> watchRsvps(const QString& teamId, const QString& seasonId,
                                                        const QString& eventId) const;
  // One read; none without a document.
  platform::async::Task<std::optional<Rsvp>> readRsvp(QString teamId, QString seasonId, QString eventId,
                                                      QString uid) const;
  // Under a new id the database chooses.
  platform::async::Task<> createEvent(QString teamId, QString seasonId, TeamEvent event) const;
  // The whole document rsvps/{rsvp.uid}, replacing any earlier answer.
  platform::async::Task<> writeRsvp(QString teamId, QString seasonId, QString eventId, Rsvp rsvp) const;

  // 1 for an RSVP whose status is `status`, else null: counted, it gives the
  // number of answers of that kind.
  static platform::docdb::Expr rsvpStatusCount(const QString& status);
  // One aggregate query over the event's RSVPs; no RSVP is read.
  platform::async::Task<RsvpStatusCounts> countRsvpsByStatus(QString teamId, QString seasonId, QString eventId) const;

  bool operator==(const EventRepository&) const = default;

 private:
  platform::docdb::Database* m_database;
  platform::async::Clock* m_clock;
};

}  // namespace qv::schedule
