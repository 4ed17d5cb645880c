/*
 * Queues the content of a demo league into a batch the caller owns: teams with rosters, a season,
 * and a round robin whose first rounds are already played. Teams come first, because the season
 * lists their ids and the games refer to their seasons. Each game is written three times, once for
 * the league and once as an event for each side. Names, scores and pairings are worked out from
 * indexes, so apart from the document ids the same sport and time give the same league. Nothing is
 * committed here, and the league document itself is left to the caller.
 */
#include "backend/leagues/demo_league_content.h"

#include <QTimeZone>
#include <array>
#include <utility>

#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_game_callables.h"
#include "core/records/record.h"
#include "features/leagues/models/league_game.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_season.h"
#include "features/schedule/models/schedule_paths.h"
#include "features/teams/models/positions.h"
#include "features/teams/models/roster_entry.h"
#include "features/teams/models/season.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_member.h"
#include "features/teams/models/team_paths.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace docdb = platform::docdb;
using qv::leagues::LeagueGame;
using qv::leagues::LeagueGameStatus;
using qv::teams::TeamRole;
using qv::teams::TeamSport;

const QString kSeasonName = QStringLiteral("Demo season");
// In a round robin each team meets every other once, which takes one round fewer than there are
// teams: five for six. The pairing needs an even number of teams.
constexpr int kRounds = kDemoTeamCount - 1;
// These rounds get a final score and a date in the past. Both follow from this number, so they
// cannot drift apart.
constexpr int kPlayedRounds = 3;
constexpr int kGamesPerRound = kDemoTeamCount / 2;
constexpr int kGameHour = 19;

// One name for each team. The array takes its size from kDemoTeamCount, so a larger count would
// still compile and leave null pointers at the end.
constexpr std::array<const char*, kDemoTeamCount> kTeamNames{"Northside Comets", "Riverside Otters", "Lakeview Lynx",
                                                             "Eastgate Foxes",   "Westfield Owls",   "Hillcrest Bears"};
constexpr std::array<const char*, 16> kFirstNames{"Avery",  "Jordan", "Riley",  "Casey",  "Morgan", "Quinn",
                                                  "Rowan",  "Harper", "Emery",  "Dakota", "Reese",  "Sawyer",
                                                  "Parker", "Skyler", "Finley", "Hayden"};
constexpr std::array<const char*, 16> kLastNames{"Alvarez", "Brooks",   "Chen",   "Dawson", "Ellis", "Fischer",
                                                 "Garcia",  "Hughes",   "Ibarra", "Jensen", "Kato",  "Lindqvist",
                                                 "Moreau",  "Nakamura", "Okafor", "Patel"};

// Every person of the demo gets a different name: the first name follows
// the index, the last name moves on by a further step every sixteen.
QString personName(int index) {
  // Index 1 gives Jordan Dawson (last name 3) and index 17 gives Jordan Ellis (51 + 1 = 52, and 52
  // % 16 = 4). Names stay different for 256 people. The 16 in the next line has to match the
  // length of the name lists.
  const size_t first = size_t(index) % kFirstNames.size();
  const size_t last = size_t(index * 3 + index / 16) % kLastNames.size();
  return QString::fromLatin1(kFirstNames[first]) + u' ' + QString::fromLatin1(kLastNames[last]);
}

struct ScoreRange {
  int least;
  int spread;  // scores run from least to least + spread
};

// Basketball, for example, runs from 58 to 102. Volleyball is not listed because scoreOf settles
// it before asking for a range.
ScoreRange scoresFor(TeamSport sport) {
  switch (sport) {
    case TeamSport::hockey: return {0, 6};
    case TeamSport::soccer: return {0, 4};
    case TeamSport::basketball: return {58, 44};
    case TeamSport::baseball: return {0, 9};
    case TeamSport::softball: return {1, 11};
    case TeamSport::football: return {3, 35};
    case TeamSport::lacrosse: return {4, 11};
    default: return {0, 9};
  }
}

// A played game's score, varied by the game's place in the schedule. A
// volleyball match is counted in sets: the winner takes three.
std::pair<int, int> scoreOf(TeamSport sport, int game) {
  // Fixed arithmetic in place of random numbers, so a game has the same score each time. Game 0
  // gives a = 17 and b = 29, game 1 gives a = 54 and b = 82.
  const int a = (game * 37 + 17) % 101;
  const int b = (game * 53 + 29) % 97;
  if (sport == TeamSport::volleyball) {
    // An even a means a home win, and the loser takes 0 to 2 sets, so a match can't end level.
    // Game 0 ends 2-3 and game 1 ends 3-1.
    return a % 2 == 0 ? std::pair(3, b % 3) : std::pair(b % 3, 3);
  }
  const ScoreRange range = scoresFor(sport);
  // The + 1 makes the top of the range reachable. Hockey's game 0 is 17 % 7 = 3 to 29 % 7 = 1, and
  // its game 1 is a 5-5 draw.
  return {range.least + a % (range.spread + 1), range.least + b % (range.spread + 1)};
}

// Game night of week `week` from now (negative: weeks ago), at 19:00 in the
// backend's time zone, which for the embedded backend is the user's own.
core::DateTime gameNight(const core::DateTime& now, int week, int slot) {
  const QTimeZone zone = QTimeZone::systemTimeZone();
  // The date is taken in the zone, not in UTC, so near midnight "today" is still the local day.
  const QDate today = QDateTime::fromMSecsSinceEpoch(now.microsecondsSinceEpoch() / 1000, zone).date();
  // The two extra days keep past and future apart: week -1 is five days ago and week 0 is two days
  // ahead, so no game falls on today.
  const QDateTime night(today.addDays(qint64(week) * 7 + 2), QTime(kGameHour, 0), zone);
  // Slots start ninety minutes apart: 19:00, 20:30 and 22:00.
  return core::DateTime::fromQDateTime(night).addSeconds(qint64(slot) * 90 * 60);
}

// The pairings of a round robin (the circle method): team 0 stays, the
// others turn one place a round; sides swap every other pairing.
std::vector<std::pair<int, int>> roundPairs(int round) {
  std::array<int, kDemoTeamCount> order{};
  order[0] = 0;
  // Round 0 gives the order 0 1 2 3 4 5 and round 1 gives 0 2 3 4 5 1. Pairing the ends inwards
  // then makes 0 with 5, 1 with 4 and 2 with 3 in round 0.
  for (int i = 1; i < kDemoTeamCount; ++i) order[size_t(i)] = 1 + (i - 1 + round) % (kDemoTeamCount - 1);
  std::vector<std::pair<int, int>> pairs;
  for (int k = 0; k < kGamesPerRound; ++k) {
    const int a = order[size_t(k)];
    const int b = order[size_t(kDemoTeamCount - 1 - k)];
    // The first of a pair is at home. Team 0 is always in pairing 0, so without the swap it would
    // play every game at home; with it, round 0 is 0-5 and round 1 is 1-0.
    pairs.push_back((round + k) % 2 == 0 ? std::pair(a, b) : std::pair(b, a));
  }
  return pairs;
}

// What addGame needs to place a game in a team's own schedule, kept so that nothing has to be read
// back from a batch that is not yet committed.
struct DemoTeam {
  docdb::DocumentReference team;
  QString seasonId;
  QString name;
};

// Queues the team, its season, and a member and a roster entry for each person. The season's
// reference is made first because the team record stores its id.
DemoTeam addTeam(docdb::Database& trusted, docdb::WriteBatch& batch, const DemoLeagueFrame& frame, int index,
                 const core::DateTime& seasonStart) {
  const docdb::DocumentReference team = trusted.collection(QString::fromLatin1(qv::teams::kTeamsCollection)).doc();
  const docdb::DocumentReference season = team.collection(QString::fromLatin1(qv::teams::kSeasonsCollection)).doc();
  const QString name = QString::fromLatin1(kTeamNames[size_t(index)]);
  const qv::teams::Team record{.name = name,
                               .createdBy = frame.ownerUid,
                               .createdAt = frame.now,
                               .currentSeasonId = season.id(),
                               .sport = frame.sport,
                               .orgId = frame.orgId,
                               .demo = true};
  batch.set(team, core::toData(record));
  batch.set(season,
            core::toData(qv::teams::Season{.name = kSeasonName, .startDate = seasonStart, .createdAt = frame.now}));

  // The positions may be empty for a sport, and then the entries are left without one.
  const QStringList& positions = qv::teams::positionsForSport(frame.sport);
  const bool numbered = !qv::teams::sportHasNoPositions(frame.sport);
  for (int n = 0; n < kDemoRosterSize; ++n) {
    // Built from the team's new id, so members of different teams or different demos never share a
    // uid.
    const QString uid = QStringLiteral("demo-%1-%2").arg(team.id()).arg(n);
    // Numbers people across the whole league, so one team's roster carries on where the last one
    // stopped and no name comes up twice while the total stays within 256.
    const QString person = personName(index * kDemoRosterSize + n);
    const TeamRole role = n == 0 ? TeamRole::coach : n == 1 ? TeamRole::captain : TeamRole::player;
    const qv::teams::TeamMember member{.uid = uid, .displayName = person, .role = role, .joinedAt = frame.now};
    batch.set(team.collection(QString::fromLatin1(qv::teams::kMembersCollection)).doc(uid), core::toData(member));
    qv::teams::RosterEntry entry{.uid = uid, .displayName = person, .managerOnly = role == TeamRole::coach};
    // The coach is entry 0 and gets neither position nor number. Players therefore start at n = 1,
    // and n - 1 gives the captain the first position and starts over when the list runs out.
    if (role != TeamRole::coach) {
      if (!positions.isEmpty()) entry.position = positions[(n - 1) % positions.size()];
      // Numbers lie between 1 and 98: n = 1 wears 8, n = 2 wears 15 and n = 14 wears 1. After
      // fourteen players they repeat, as n = 15 gets 8 again.
      if (numbered) entry.jerseyNumber = (n * 7) % 98 + 1;
    }
    batch.set(season.collection(QString::fromLatin1(qv::teams::kRosterEntriesCollection)).doc(uid),
              core::toData(entry));
  }
  return {team, season.id(), name};
}

void addGame(docdb::Database& trusted, docdb::WriteBatch& batch, const DemoLeagueFrame& frame, const QString& seasonId,
             const DemoTeam& home, const DemoTeam& away, int round, int slot) {
  const auto eventOf = [](const DemoTeam& team) {
    return team.team.collection(QString::fromLatin1(qv::teams::kSeasonsCollection))
        .doc(team.seasonId)
        .collection(QString::fromLatin1(qv::schedule::kEventsCollection))
        .doc();
  };
  // Both event ids are needed before the game is built, since the league game stores them as its
  // links to the teams' schedules.
  const docdb::DocumentReference homeEvent = eventOf(home);
  const docdb::DocumentReference awayEvent = eventOf(away);
  // Played rounds lie in the weeks before this one, the rest after it.
  const int week = round - kPlayedRounds;
  const docdb::DocumentReference gameRef = leagueGames(trusted, frame.orgId).doc();
  LeagueGame game{.id = gameRef.id(),
                  .seasonId = seasonId,
                  .homeTeamId = home.team.id(),
                  .awayTeamId = away.team.id(),
                  .homeTeamName = home.name,
                  .awayTeamName = away.name,
                  .startTime = gameNight(frame.now, week, slot),
                  .location = QStringLiteral("Lakeshore Sports Centre"),
                  .homeEventId = homeEvent.id(),
                  .awayEventId = awayEvent.id(),
                  .createdBy = frame.ownerUid,
                  .createdAt = frame.now};
  if (round < kPlayedRounds) {
    // Games are numbered through the rounds, so slot 1 of round 2 is game 7, and the played ones
    // run from 0 to 8.
    const auto [homeScore, awayScore] = scoreOf(frame.sport, round * kGamesPerRound + slot);
    game.status = LeagueGameStatus::finalScore;
    game.homeScore = homeScore;
    game.awayScore = awayScore;
    game.recordedBy = frame.ownerUid;
    game.recordedAt = frame.now;
  }
  batch.set(gameRef, core::toData(game));
  // The flag says whose view is written: true for the home team, false for the away team, whose
  // event has its own score first.
  batch.set(homeEvent, core::toData(mirroredTeamEvent(game, true)));
  batch.set(awayEvent, core::toData(mirroredTeamEvent(game, false)));
}

}  // namespace

DemoLeagueContent addDemoLeagueContent(docdb::Database& trusted, docdb::WriteBatch& batch,
                                       const DemoLeagueFrame& frame) {
  // Round 0 is played 19 days before today, so taking off two more days starts the season exactly
  // three weeks back.
  const core::DateTime seasonStart = gameNight(frame.now, -kPlayedRounds, 0).addDays(-2);
  std::vector<DemoTeam> teams;
  DemoLeagueContent content;
  // The order matters: roundPairs speaks of teams by index, and those numbers are looked up in
  // this vector.
  for (int i = 0; i < kDemoTeamCount; ++i) {
    teams.push_back(addTeam(trusted, batch, frame, i, seasonStart));
    content.teamIds << teams.back().team.id();
  }
  const docdb::DocumentReference season =
      leagueRef(trusted, frame.orgId).collection(QString::fromLatin1(qv::leagues::kOrgSeasonsCollection)).doc();
  content.seasonId = season.id();
  const qv::leagues::OrgSeason record{.name = kSeasonName,
                                      .createdAt = frame.now,
                                      .startDate = seasonStart,
                                      .teamIds = content.teamIds,
                                      .weekCount = kRounds};
  batch.set(season, core::toData(record));
  // Five rounds of three games make fifteen. Rounds 0 to 2 fall in weeks -3 to -1 and are
  // finished; rounds 3 and 4 fall in weeks 0 and 1 and are still to be played.
  for (int round = 0; round < kRounds; ++round) {
    const std::vector<std::pair<int, int>> pairs = roundPairs(round);
    for (int slot = 0; slot < int(pairs.size()); ++slot) {
      addGame(trusted, batch, frame, content.seasonId, teams[size_t(pairs[size_t(slot)].first)],
              teams[size_t(pairs[size_t(slot)].second)], round, slot);
    }
  }
  return content;
}

}  // namespace qv::backend::leagues
