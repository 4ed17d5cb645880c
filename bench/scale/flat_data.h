#pragma once

// The data set of the flat-cost benchmark: teams of 20 members, each with a
// season of 30 events and every member's answer, a chat of 500 messages (two
// days old), 5 polls with everyone's vote and 3 payment requests with
// everyone's payment, all written as the app's records; and a league of 40
// teams over a season of 400 games.

#include <QString>
#include <QStringList>

namespace qv::bench::flat {

inline constexpr int kMembers = 20;
inline constexpr int kEvents = 30;
inline constexpr int kMessages = 500;
inline constexpr int kPolls = 5;
inline constexpr int kRequests = 3;
inline constexpr int kLeagueTeams = 40;
inline constexpr int kLeagueGames = 400;
// Each member's due on each request, in cents.
inline constexpr qint64 kDueCents = 400'000;

// The measured team is the last one built; its members are the accounts
// the benchmark signed up (their uids), every other team's are made up.
// A shared member, when named, is the second member of each of the last
// `sharedTeams` teams.
struct DataSet {
  int teams = 0;
  QStringList measuredMembers;  // up to kMembers uids, the first the team's admin
  QString sharedMember;
  int sharedTeams = 0;
};

QString teamId(int team);
QString memberUid(const DataSet& data, int team, int k);
QString seasonId();
// The first event that has not started: the one Team HQ's next-up card shows.
QString nextEventId();
QString pollId(int poll);
QString requestId(int request);
QString leagueId();
// The league's own teams, 0 to kLeagueTeams - 1.
QString leagueTeamId(int team);
QString leagueTeamName(int team);
// League game g; every tenth is still to play.
QString leagueGameId(int game);
// The first game still to play: the one the benchmark records results for.
int firstOpenLeagueGame();

// Writes the set into the document store of `folder` (fernhollow.sqlite)
// in trusted batches of 500, before any server feature is installed (as a
// restored or migrated store would be): no keeper follows the build.
// Seconds taken.
double buildData(const DataSet& data, const QString& folder);

}  // namespace qv::bench::flat
