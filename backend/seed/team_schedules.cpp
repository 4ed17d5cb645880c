/*
 * Creates a run of weekly practices and games for a team's current season, then signs in as each
 * member to write their RSVPs. The events are first built in memory, then stored one by one as the
 * admin, and each stored id is copied back because the RSVPs address events by it. Dates and
 * answers are computed from the plan, the clock and list positions with no random source, so the
 * same inputs give the same schedule and answers.
 */
#include "backend/seed/team_schedules.h"

#include <QDate>
#include <vector>

#include "backend/seed/seed_session.h"
#include "core/records/record.h"
#include "features/schedule/data/event_repository.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/snapshot.h"

namespace qv::backend::seed {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using namespace qv::schedule;

// Gives an empty string when the team has no current season. A team document that cannot be parsed
// is not caught here, so its error ends the seed.
async::Task<QString> seasonOf(docdb::Database& client, QString teamId) {
  const docdb::DocumentReference teamRef =
      client.doc(QStringLiteral("%1/%2").arg(QString::fromLatin1(qv::teams::kTeamsCollection), teamId));
  async::Task<docdb::DocumentSnapshot> reading = teamRef.get();
  const docdb::DocumentSnapshot snapshot = co_await reading;
  const qv::teams::Team team = core::fromData<qv::teams::Team>(snapshot.data());
  co_return team.currentSeasonId.value_or(QString());
}

// Moves the calendar date first and then sets the clock time, so 19:30 stays 19:30 even when
// daylight saving changes in between.
core::DateTime localAt(const core::DateTime& now, int days, int hour, int minute) {
  const QDate date = now.localDate().addDays(days);
  return core::DateTime::local(date.year(), date.month(), date.day(), hour, minute);
}

// A practice early in each week and a game at its end, home and away in
// turn.
std::vector<TeamEvent> eventsOf(const TeamSchedulePlan& plan, const core::DateTime& now, const QString& createdBy) {
  std::vector<TeamEvent> events;
  // Counts games from zero whatever the first week is, so the first game is always a home game
  // against the first opponent.
  int game = 0;
  // Both ends are included: weeks -2 to 1 make four practices and four games. A first week after
  // the last makes none.
  for (int week = plan.firstWeek; week <= plan.lastWeek; ++week) {
    TeamEvent practice;
    practice.type = EventType::practice;
    practice.title = QStringLiteral("Practice");
    // Week 0 puts the practice on tomorrow's date, and week -1 puts it six days ago (-7 + 1).
    practice.startTime = localAt(now, week * 7 + 1, 19, 30);
    practice.endTime = practice.startTime.addSeconds(90 * 60);
    practice.location = plan.practiceGround;
    // Holds for negative weeks too: -3, 0 and 3 all get the note.
    if (week % 3 == 0) practice.notes = QStringLiteral("Bring both jerseys, we scrimmage at the end.");
    practice.createdBy = createdBy;
    practice.createdAt = now;
    events.push_back(practice);

    TeamEvent match;
    match.type = EventType::game;
    // Wraps round the list, so with three opponents game 4 meets the one at index 1. The plan
    // needs at least one opponent whenever it covers a week.
    match.title = plan.opponents.at(game % plan.opponents.size());
    match.startTime = localAt(now, week * 7 + 4, game % 2 ? 14 : 10, 0);
    match.endTime = match.startTime.addSeconds(2 * 3600);
    const bool home = game % 2 == 0;
    match.homeAway = home ? HomeAway::home : HomeAway::away;
    match.jersey = home ? JerseyShade::light : JerseyShade::dark;
    match.location = home ? plan.homeGround : QStringLiteral("%1 ground").arg(match.title);
    match.createdBy = createdBy;
    match.createdAt = now;
    events.push_back(match);
    ++game;
  }
  return events;
}

// Which answer a member gives, if any: past events are mostly answered, the
// next ones less the further away they are.
std::optional<RsvpStatus> answerOf(int member, int event, int daysAway) {
  // Spreads members and events over 0 to 10. Member 2 and event 3 give 19 % 11 = 8: not going for
  // a past event, but no answer for one three days away.
  const int draw = (member * 5 + event * 3) % 11;
  // The limit is how many of the eleven draws answer. Draw 10 never does, and from eight days out
  // only draws below 5 do, so those answers are all going.
  const int answered = daysAway < 0 ? 10 : daysAway < 8 ? 8 : daysAway < 15 ? 5 : 2;
  if (draw >= answered) return std::nullopt;
  if (draw < 6) return RsvpStatus::going;
  // Only draws 6 to 9 get here: 7 and 9 are maybe, 6 and 8 not going.
  return draw % 2 ? RsvpStatus::maybe : RsvpStatus::notGoing;
}

async::Task<> signIn(SeedSession& session, QString key) {
  async::Task<> signingIn = session.signInAs(std::move(key));
  co_await std::move(signingIn);
}

}  // namespace

async::Task<int> seedTeamSchedule(SeedSession& session, TeamSchedulePlan plan) {
  co_await signIn(session, plan.admin);
  const core::DateTime now = session.now();
  const QString seasonId = co_await seasonOf(session.client(), plan.teamId);
  const EventRepository admin(session.client(), session.clock());
  std::vector<TeamEvent> events = eventsOf(plan, now, session.uidOf(plan.admin));
  // Taken by reference because the new id is written back into the list, and the RSVP loop below
  // dereferences it.
  for (TeamEvent& event : events) {
    async::Task<docdb::TypedDocumentReference<TeamEvent>> adding =
        admin.eventsCollection(plan.teamId, seasonId).add(event);
    const docdb::TypedDocumentReference<TeamEvent> added = co_await std::move(adding);
    event.id = added.id();
  }
  for (int member = 0; member < plan.members.size(); ++member) {
    co_await signIn(session, plan.members.at(member));
    const EventRepository own(session.client(), session.clock());
    const QString uid = session.uidOf(plan.members.at(member));
    for (int index = 0; index < int(events.size()); ++index) {
      const TeamEvent& event = events[index];
      // Counts calendar days, so an event earlier today is 0 days away and is not treated as past.
      const int daysAway = int(now.localDate().daysTo(event.startTime.localDate()));
      const std::optional<RsvpStatus> status = answerOf(member, index, daysAway);
      if (!status) continue;
      async::Task<> writing = own.writeRsvp(plan.teamId, seasonId, *event.id, Rsvp{uid, *status, now});
      co_await std::move(writing);
    }
  }
  co_return int(events.size());
}

}  // namespace qv::backend::seed
