/*
 * Creates a bracket from a seeded list of teams together with its first playable games. The
 * request's fields are checked first, without any reads, then the caller's role, the season and
 * each team against the database. Any failure ends the call before the commit. The layout is built
 * from the seeds with no results, so only its first round yields games here. The bracket and these
 * games share one batch and are stored together or not at all.
 */
#include "backend/leagues/bracket_callables.h"

#include <QHash>
#include <vector>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "core/records/record.h"
#include "features/leagues/models/bracket_layout.h"
#include "features/leagues/models/league_game.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_bracket.h"
#include "platform/docdb/database.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::LeagueGame;
using qv::leagues::OrgBracket;

// The refusal in requireSeeds spells out 2 to 64 in its text, so a change here needs one there
// too.
constexpr int kMostSeeds = 64;
constexpr int kLongestName = 60;

// A missing, null or blank name falls back to the record's default, while a value that is not text
// is refused. Inner runs of spaces collapse before the cut, so "  Spring   Cup " becomes "Spring
// Cup"; a name over 60 characters is shortened, not refused.
QString bracketNameOf(const QVariantMap& data) {
  const QVariant value = data.value(QStringLiteral("name"));
  if (!value.isValid() || value.isNull()) return OrgBracket{}.name;
  if (value.typeId() != QMetaType::QString)
    failLeague(QStringLiteral("invalid-argument"), QStringLiteral("The bracket's name must be text."));
  const QString name = value.toString().simplified().left(kLongestName);
  return name.isEmpty() ? OrgBracket{}.name : name;
}

// Keeps the order of the request, since position is the seed: the first id is seed 1.
QStringList requireSeeds(const QVariantMap& data) {
  const QVariantList listed = requireList(data, QStringLiteral("seedTeamIds"));
  if (listed.size() < 2 || listed.size() > kMostSeeds)
    failLeague(QStringLiteral("invalid-argument"), QStringLiteral("A bracket takes 2 to 64 teams."));
  QStringList seeds;
  for (const QVariant& seed : listed) {
    // The id check reads a field of a map, so each element is wrapped in a map of its own under
    // the list's name.
    const QString id = requireDocumentId({{QStringLiteral("seedTeamIds"), seed}}, QStringLiteral("seedTeamIds"));
    // A repeated team could otherwise be drawn against itself or hold two places.
    if (seeds.contains(id))
      failLeague(QStringLiteral("invalid-argument"), QStringLiteral("A team can only be seeded once."));
    seeds.append(id);
  }
  return seeds;
}

}  // namespace

async::Task<QVariantMap> createOrgBracket(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QString seasonId = requireDocumentId(request.data, QStringLiteral("seasonId"));
  const QString name = bracketNameOf(request.data);
  const QStringList seeds = requireSeeds(request.data);
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  async::Task<> checkingSeason = requireLeagueSeason(trusted, orgId, seasonId);
  co_await checkingSeason;
  QHash<QString, QString> names;
  // Collects each team's name while checking that it belongs to the league; the games below store
  // these names beside the ids.
  for (const QString& teamId : seeds) {
    async::Task<qv::teams::Team> reading = requireLeagueTeam(trusted, orgId, found.organization.teamIds, teamId);
    const qv::teams::Team team = co_await reading;
    names.insert(teamId, team.name);
  }

  const core::DateTime now = nowOf(services.clock);
  // The reference has its id before the bracket is written, which lets the games in the same batch
  // point to it.
  const docdb::DocumentReference bracket =
      leagueRef(trusted, orgId).collection(QString::fromLatin1(qv::leagues::kBracketsCollection)).doc();
  docdb::WriteBatch batch = trusted.batch();
  batch.set(bracket,
            core::toData(OrgBracket{
                .name = name, .seasonId = seasonId, .seedTeamIds = seeds, .createdBy = caller.uid, .createdAt = now}));
  const qv::leagues::BracketLayout layout = qv::leagues::buildBracketLayout(seeds, {});
  // At least two seeds were required above, so there is a first round to read.
  for (const qv::leagues::BracketMatch& match : layout.front()) {
    // A match short of a team is a bye and gets no game. With three teams, one has a bye and a
    // single game is written.
    if (!match.topTeamId || !match.bottomTeamId) continue;
    batch.set(leagueGames(trusted, orgId).doc(),
              core::toData(LeagueGame{.seasonId = seasonId,
                                      .homeTeamId = *match.topTeamId,
                                      .awayTeamId = *match.bottomTeamId,
                                      .homeTeamName = names.value(*match.topTeamId),
                                      .awayTeamName = names.value(*match.bottomTeamId),
                                      .startTime = now,
                                      .bracketId = bracket.id(),
                                      .bracketRound = 0,
                                      .bracketSlot = match.slot,
                                      .createdBy = caller.uid,
                                      .createdAt = now}));
  }
  co_await batch.commit();
  co_return QVariantMap{{QStringLiteral("bracketId"), bracket.id()}};
}

}  // namespace qv::backend::leagues
