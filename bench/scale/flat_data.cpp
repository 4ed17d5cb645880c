/*
 * Fills a document store with generated teams and one league and reports the seconds it took.
 * buildData opens the store and hands one Writer to buildTeam for each team, which passes it on to
 * buildEvents, buildPolls and buildDues, and then to buildLeague. The Writer's batch runs on
 * across those calls, so documents of different kinds and teams share a commit. The id functions
 * further down give the builders their paths and the benchmark the ids to look for, so a changed
 * id rule changes both.
 */
#include "bench/scale/flat_data.h"

#include <QDir>
#include <QElapsedTimer>
#include <chrono>

#include "core/records/record.h"
#include "features/accounts/models/firestore_user.h"
#include "features/chat/models/message.h"
#include "features/dues/models/payment.h"
#include "features/dues/models/payment_request.h"
#include "features/leagues/models/league_game.h"
#include "features/leagues/models/org_admin.h"
#include "features/leagues/models/org_season.h"
#include "features/leagues/models/organization.h"
#include "features/polls/models/poll.h"
#include "features/schedule/models/rsvp.h"
#include "features/schedule/models/team_event.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "platform/async/task.h"
#include "platform/docdb/database.h"

namespace qv::bench::flat {
namespace {

namespace docdb = platform::docdb;
using core::DateTime;
using core::toData;

// The offset may be fractional or negative: 0.5 becomes 43,200,000,000 microseconds, twelve hours
// ahead. The clock is read on each call, so equal offsets give slightly different times.
DateTime daysFromNow(double days) {
  return DateTime::fromMicrosecondsSinceEpoch(DateTime::now().microsecondsSinceEpoch() +
                                              qint64(days * 86'400'000'000.0));
}

// Trusted writes in batches of 500, each awaited.
class Writer {
 public:
  explicit Writer(docdb::Database& trusted) : m_trusted(trusted), m_batch(trusted.batch()) {}
  void set(const QString& path, docdb::Map data) {
    m_batch.set(m_trusted.doc(path), std::move(data));
    // The count restarts at each flush, so a commit holds at most 500 documents, whichever builder
    // they came from.
    if (++m_pending == 500) flush();
  }
  void flush() {
    if (m_pending == 0) return;
    platform::async::waitFor(m_batch.commit());
    // The next set goes into a fresh batch, begun only once the commit before it has been awaited.
    m_batch = m_trusted.batch();
    m_pending = 0;
  }

 private:
  docdb::Database& m_trusted;
  docdb::WriteBatch m_batch;
  int m_pending = 0;
};

QString memberName(int k) { return QStringLiteral("Member %1").arg(k); }

// Events three days apart, half of them past; the first one to come is
// event kEvents / 2.
DateTime eventStart(int event) { return daysFromNow(3.0 * (event - kEvents / 2) + 0.5); }

void buildEvents(Writer& out, const DataSet& data, int team, const QString& season) {
  const QString admin = memberUid(data, team, 0);
  for (int e = 0; e < kEvents; ++e) {
    const QString event = season + QStringLiteral("/events/e%1").arg(e);
    out.set(event, toData(schedule::TeamEvent{.type = schedule::EventType::practice,
                                              .title = QStringLiteral("Practice"),
                                              .startTime = eventStart(e),
                                              .location = QStringLiteral("North rink"),
                                              .createdBy = admin,
                                              .createdAt = daysFromNow(-100)}));
    for (int k = 0; k < kMembers; ++k) {
      const QString uid = memberUid(data, team, k);
      // The uid is the document id, so a member has one answer per event. Members 0, 3, 6 and so
      // on to 18 decline, which makes 7 not going and 13 going. Answer times run from 95 days ago
      // for e0 to 8 days ago for e29, in the past even for events still to come.
      out.set(event + "/rsvps/" + uid,
              toData(schedule::Rsvp{.uid = uid,
                                    .status = k % 3 == 0 ? schedule::RsvpStatus::notGoing : schedule::RsvpStatus::going,
                                    .respondedAt = daysFromNow(-95 + 3 * e)}));
    }
  }
}

void buildPolls(Writer& out, const DataSet& data, int team, const QString& path) {
  for (int p = 0; p < kPolls; ++p) {
    const QString poll = path + "/polls/" + pollId(p);
    QList<qint64> counts{0, 0, 0};
    // The totals follow the same k % 3 rule that picks each vote below, so the two must change
    // together. Twenty members give 7, 7 and 6, which add up to voterCount.
    for (int k = 0; k < kMembers; ++k) ++counts[k % 3];
    out.set(poll, toData(polls::Poll{.question = QStringLiteral("Which day?"),
                                     .options = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed")},
                                     .voteCounts = counts,
                                     .voterCount = kMembers,
                                     .createdBy = memberUid(data, team, 0),
                                     .createdAt = daysFromNow(-20)}));
    for (int k = 0; k < kMembers; ++k) {
      const QString uid = memberUid(data, team, k);
      out.set(poll + "/votes/" + uid,
              toData(polls::Vote{.uid = uid, .optionIndexes = {qint64(k % 3)}, .votedAt = daysFromNow(-19)}));
    }
  }
}

// Members with an odd k have paid in full and those with an even k nothing. The remote benchmark
// records payments for member 4 and relies on that member still owing.
void buildDues(Writer& out, const DataSet& data, int team, const QString& season) {
  const QString admin = memberUid(data, team, 0);
  for (int r = 0; r < kRequests; ++r) {
    const QString request = season + "/paymentRequests/" + requestId(r);
    qint64 collected = 0;
    qint64 paidCount = 0;
    for (int k = 0; k < kMembers; ++k) {
      const QString uid = memberUid(data, team, k);
      const bool paid = k % 2 == 1;
      dues::Payment payment{.uid = uid, .amountDueCents = kDueCents, .paidCents = paid ? kDueCents : 0};
      if (paid) {
        payment.status = dues::PaymentStatus::paid;
        payment.paidAt = daysFromNow(-25);
        payment.markedBy = admin;
        payment.entries = {dues::PaymentEntry{.amountCents = kDueCents, .paidAt = daysFromNow(-25), .markedBy = admin}};
        collected += kDueCents;
        ++paidCount;
      }
      out.set(request + "/payments/" + uid, toData(payment));
    }
    // Written after the payments because their loop gathers its totals: 10 paid, and 4,000,000
    // cents collected of 8,000,000 billed.
    out.set(request, toData(dues::PaymentRequest{.title = QStringLiteral("Fee %1").arg(r),
                                                 .amountCents = kDueCents,
                                                 .createdBy = admin,
                                                 .createdAt = daysFromNow(-30),
                                                 .category = dues::PaymentRequestCategory::team,
                                                 .paidCount = paidCount,
                                                 .totalCount = kMembers,
                                                 .collectedCents = collected,
                                                 .billedCents = kDueCents * kMembers}));
  }
}

// A team comes to 1,360 documents: 62 for the team, its season and three records per member, 500
// messages, 630 for events and answers, 105 for polls and votes, and 63 for dues.
void buildTeam(Writer& out, const DataSet& data, int team, bool inLeague) {
  const QString path = QStringLiteral("teams/") + teamId(team);
  const QString season = path + "/seasons/" + seasonId();
  const QString admin = memberUid(data, team, 0);
  out.set(path, toData(teams::Team{.name = QStringLiteral("Team %1").arg(team),
                                   .createdBy = admin,
                                   .createdAt = daysFromNow(-400),
                                   .currentSeasonId = seasonId(),
                                   .sport = teams::TeamSport::hockey}));
  out.set(season, toData(teams::Season{.name = QStringLiteral("Fall"), .createdAt = daysFromNow(-100)}));
  for (int k = 0; k < kMembers; ++k) {
    const QString uid = memberUid(data, team, k);
    out.set(path + "/members/" + uid,
            toData(teams::TeamMember{.uid = uid,
                                     .displayName = memberName(k),
                                     .role = k == 0 ? teams::TeamRole::admin : teams::TeamRole::player,
                                     .joinedAt = daysFromNow(-300)}));
    accounts::FirestoreUser user{.uid = uid, .displayName = memberName(k), .teamIds = {teamId(team)}};
    // The shared member's user document is written again at the same path for each shared team.
    // Every one of those writes carries the full list, so the last leaves it complete: with 10
    // teams and 3 shared it is t7, t8 and t9.
    if (uid == data.sharedMember) {
      user.teamIds.clear();
      for (int shared = data.teams - data.sharedTeams; shared < data.teams; ++shared)
        user.teamIds.append(teamId(shared));
    }
    // Past the sign-up steps, as a person who has used the app.
    user.ageConfirmedAt = daysFromNow(-300);
    user.termsVersion = QString::fromLatin1(accounts::kTermsVersion);
    user.termsAcceptedAt = daysFromNow(-300);
    if (k == 0) user.managedTeamCount = 1;
    if (k == 0 && inLeague) user.orgIds = {leagueId()};
    out.set("users/" + uid, toData(user));
    out.set(season + "/rosterEntries/" + uid, toData(teams::RosterEntry{.uid = uid}));
  }
  buildEvents(out, data, team, season);
  for (int m = 0; m < kMessages; ++m) {
    const int k = m % kMembers;
    // Ids are padded to four digits, m0000 to m0499, so they sort in sending order. Times start
    // three days back and step by a thousandth of a day, about 86 seconds, so a message sent
    // during a run is newer than all of these. Message 25 comes from member 5.
    out.set(path + QStringLiteral("/messages/m%1").arg(m, 4, 10, QLatin1Char('0')),
            toData(chat::Message{.senderUid = memberUid(data, team, k),
                                 .senderName = memberName(k),
                                 .text = QStringLiteral("practice at the rink, message %1").arg(m),
                                 .createdAt = daysFromNow(-3 + double(m) / 1000)}));
  }
  buildPolls(out, data, team, path);
  buildDues(out, data, team, season);
}

// Forty teams of their own (no members: the league's figures are the games'),
// run by the measured team's admin, with a season of 400 games, every tenth
// still to play.
void buildLeague(Writer& out, const QString& owner) {
  const QString org = QStringLiteral("organizations/") + leagueId();
  QStringList teamIds;
  for (int i = 0; i < kLeagueTeams; ++i) {
    teamIds.append(leagueTeamId(i));
    // League team ids start with l and the other teams' with t, so both kinds fit under teams/
    // without clashing.
    out.set("teams/" + leagueTeamId(i), toData(teams::Team{.name = leagueTeamName(i),
                                                           .createdBy = owner,
                                                           .createdAt = daysFromNow(-200),
                                                           .sport = teams::TeamSport::soccer,
                                                           .orgId = leagueId()}));
  }
  out.set(org, toData(leagues::Organization{.name = QStringLiteral("Bench League"),
                                            .createdBy = owner,
                                            .ownerUid = owner,
                                            .createdAt = daysFromNow(-200),
                                            .sport = teams::TeamSport::soccer,
                                            .teamIds = teamIds,
                                            .currentSeasonId = seasonId()}));
  out.set(org + "/admins/" + owner, toData(leagues::OrgAdmin{.uid = owner,
                                                             .displayName = memberName(0),
                                                             .role = leagues::OrgAdminRole::owner,
                                                             .joinedAt = daysFromNow(-200)}));
  out.set(
      org + "/seasons/" + seasonId(),
      toData(leagues::OrgSeason{.name = QStringLiteral("Spring"), .createdAt = daysFromNow(-100), .teamIds = teamIds}));
  for (int g = 0; g < kLeagueGames; ++g) {
    const int home = g % kLeagueTeams;
    // Each run of 40 games moves the opponent one place further round the ring. Game 95 has home
    // 15 and, as 95 / 40 is 2, away (15 + 1 + 2) % 40 = 18. With 400 games the step stays between
    // 1 and 10, so no team meets itself and no two teams meet twice. From game 1,560 on the step
    // would reach 40 and pair a team with itself.
    const int away = (home + 1 + g / kLeagueTeams) % kLeagueTeams;
    leagues::LeagueGame game{.seasonId = seasonId(),
                             .homeTeamId = leagueTeamId(home),
                             .awayTeamId = leagueTeamId(away),
                             .homeTeamName = leagueTeamName(home),
                             .awayTeamName = leagueTeamName(away),
                             .startTime = daysFromNow(-90 + g / 4.0),
                             .createdBy = owner,
                             .createdAt = daysFromNow(-100)};
    // Whether a game is open depends on its number and not on its start time: game 9 began almost
    // 88 days ago and has no result yet.
    if (g % 10 != 9) {
      game.homeScore = g % 4;
      game.awayScore = (g / 3) % 4;
      game.status = leagues::LeagueGameStatus::finalScore;
    }
    out.set(org + "/games/" + leagueGameId(g), toData(game));
  }
}

}  // namespace

QString teamId(int team) { return QStringLiteral("t%1").arg(team); }

QString memberUid(const DataSet& data, int team, int k) {
  // Tested before the measured accounts, so the shared member takes place 1 even in the last team.
  // With 10 teams and 3 shared, that covers teams 7, 8 and 9.
  if (k == 1 && !data.sharedMember.isEmpty() && team >= data.teams - data.sharedTeams) return data.sharedMember;
  if (team == data.teams - 1 && k < data.measuredMembers.size()) return data.measuredMembers[k];
  // The m keeps team 1, member 12 (u1m12) apart from team 11, member 2 (u11m2).
  return QStringLiteral("u%1m%2").arg(team).arg(k);
}

QString seasonId() { return QStringLiteral("s1"); }
// This is e15, which eventStart puts twelve hours after the build. The id is fixed, so it names
// the next event only until then.
QString nextEventId() { return QStringLiteral("e%1").arg(kEvents / 2); }
QString pollId(int poll) { return QStringLiteral("p%1").arg(poll); }
QString requestId(int request) { return QStringLiteral("r%1").arg(request); }
QString leagueId() { return QStringLiteral("league"); }
QString leagueTeamId(int team) { return QStringLiteral("l%1").arg(team); }
QString leagueTeamName(int team) { return QStringLiteral("League team %1").arg(team); }
QString leagueGameId(int game) { return QStringLiteral("g%1").arg(game, 3, 10, QLatin1Char('0')); }
// The smallest g that buildLeague leaves open, where g % 10 is 9; the two have to change together.
int firstOpenLeagueGame() { return 9; }

double buildData(const DataSet& data, const QString& folder) {
  // Started before the store is opened, so opening it and declaring the index count towards the
  // result.
  QElapsedTimer build;
  build.start();
  docdb::DatabaseOptions options;
  options.file = QDir(folder).filePath(QStringLiteral("fernhollow.sqlite"));
  const std::shared_ptr<docdb::Database> database = docdb::Database::open(options);
  database->declareSearchIndex(QStringLiteral("messages"), {docdb::FieldPath(QStringLiteral("text"))});
  Writer out(*database->trusted());
  for (int team = 0; team < data.teams; ++team) buildTeam(out, data, team, team == data.teams - 1);
  buildLeague(out, memberUid(data, data.teams - 1, 0));
  // Writer has no destructor that commits, so the rest must be flushed here. One team and the
  // league make 1,803 documents: three full batches and these last 303.
  out.flush();
  return double(build.elapsed()) / 1000;
}

}  // namespace qv::bench::flat
