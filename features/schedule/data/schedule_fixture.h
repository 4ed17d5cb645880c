#pragma once

// Seeding events and RSVPs past the access rules, with times relative to
// the harness's local today.

#include "features/teams/data/teams_fixture.h"

namespace qv::schedule::testing {

namespace docdb = platform::docdb;
using teams::testing::stamp;

class EventSeeds : public teams::testing::TeamSeeds {
 public:
  using TeamSeeds::TeamSeeds;

  // Local midnight of the harness clock's current day, plus `days` and
  // `hour` o'clock.
  core::DateTime today(int hour = 0, int days = 0) const {
    const QDate date = now().localDate().addDays(days);
    return core::DateTime::local(date.year(), date.month(), date.day(), hour);
  }
  // Titled with its id unless `extra` says otherwise.
  void event(const QString& teamId, const QString& seasonId, const QString& eventId, const core::DateTime& start,
             const char* type = "practice", docdb::Map extra = {}) {
    docdb::Map data{{"type", type},
                    {"title", eventId},
                    {"startTime", stamp(start)},
                    {"createdBy", "founder"},
                    {"createdAt", stamp(now())}};
    for (auto& [key, value] : extra) data.insert_or_assign(key, std::move(value));
    set("teams/" + teamId + "/seasons/" + seasonId + "/events/" + eventId, std::move(data));
  }
  void rsvp(const QString& teamId, const QString& seasonId, const QString& eventId, const QString& uid,
            const char* status) {
    set("teams/" + teamId + "/seasons/" + seasonId + "/events/" + eventId + "/rsvps/" + uid,
        {{"uid", uid}, {"status", status}, {"respondedAt", stamp(now())}});
  }
};

}  // namespace qv::schedule::testing
