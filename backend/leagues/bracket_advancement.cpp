/*
 * Carries a newly scored bracket game through the rounds after it and on to the season's champion.
 * The bracket and its games are read once into a list, and that list is the working state: each
 * round's layout is computed from it, and each change is made both there and in the caller's
 * batch, so the next round sees what the batch will store. Rounds must go in ascending order for
 * that reason. Nothing is committed here, and the caller has to commit the batch for any of it to
 * take effect.
 */
#include "backend/leagues/bracket_advancement.h"

#include <QHash>
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "backend/leagues/league_documents.h"
#include "core/records/record.h"
#include "features/leagues/models/bracket_layout.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_bracket.h"
#include "platform/docdb/database.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::BracketLayout;
using qv::leagues::BracketMatch;
using qv::leagues::LeagueGame;
using qv::leagues::LeagueGameStatus;
using qv::leagues::OrgBracket;

// A missing document and one that cannot be parsed both come back as empty. One bad game is then
// skipped instead of stopping the whole advance, while a bad bracket ends it quietly.
template <class R>
std::optional<R> readRecord(const docdb::DocumentSnapshot& snapshot) {
  if (!snapshot.exists()) return std::nullopt;
  try {
    return core::fromData<R>(snapshot.data(), snapshot.id());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The bracket's games in start order, the recorded one with its new score.
async::Task<std::vector<LeagueGame>> bracketGames(docdb::Database& trusted, QString orgId, LeagueGame recorded) {
  // Needs recorded.bracketId to be set; advanceBracket checks that before calling.
  const docdb::Query query =
      leagueGames(trusted, orgId).where(QStringLiteral("bracketId"), docdb::FilterOp::Equal, *recorded.bracketId);
  const docdb::QuerySnapshot snapshot = co_await query.get();
  std::vector<LeagueGame> games;
  for (const docdb::DocumentSnapshot& doc : snapshot.docs()) {
    std::optional<LeagueGame> game = readRecord<LeagueGame>(doc);
    if (!game) continue;
    // The stored copy may still have the old score, so the caller's version takes its place. It
    // only replaces: a recorded game that the query does not return is not added.
    games.push_back(game->id == recorded.id ? recorded : std::move(*game));
  }
  // The order matters to gameOf and playedNames, which both favour later games. Games with equal
  // start times keep the query's order, and ties are likely because games created in one advance
  // share the same start time.
  std::stable_sort(games.begin(), games.end(),
                   [](const LeagueGame& a, const LeagueGame& b) { return a.startTime < b.startTime; });
  co_return games;
}

// The game that stands for a match: the last of the list, as the drawing reads it.
LeagueGame* gameOf(std::vector<LeagueGame>& games, int round, int slot) {
  // Searches from the back so the latest game wins if two share a round and slot. The pointer
  // leads into the vector and holds only until a game is added or removed.
  const auto found = std::find_if(games.rbegin(), games.rend(), [&](const LeagueGame& game) {
    return game.bracketRound == round && game.bracketSlot == slot;
  });
  return found == games.rend() ? nullptr : &*found;
}

// The names the teams played under in the bracket, for their later games.
QHash<QString, QString> playedNames(const std::vector<LeagueGame>& games) {
  // A later insert replaces an earlier one, so a team that played under two names gets the one
  // from its latest game.
  QHash<QString, QString> names;
  for (const LeagueGame& game : games) {
    names.insert(game.homeTeamId, game.homeTeamName);
    names.insert(game.awayTeamId, game.awayTeamName);
  }
  return names;
}

// The map and the id are taken by value so that the coroutine owns them across its suspension. A
// team with no game in the bracket yet, such as one that had a bye, is looked up in its document;
// if that is gone or its name is not text, the result is "Team".
async::Task<QString> teamName(docdb::Database& trusted, QHash<QString, QString> known, QString teamId) {
  if (known.contains(teamId)) co_return known.value(teamId);
  const docdb::DocumentReference reference = teamRef(trusted, teamId);
  const docdb::DocumentSnapshot snapshot = co_await reference.get();
  const docdb::Map data = snapshot.exists() ? snapshot.data() : docdb::Map{};
  const auto name = data.find(QStringLiteral("name"));
  co_return name != data.end() && name->second.type() == docdb::ValueType::String ? name->second.toString()
                                                                                  : QStringLiteral("Team");
}

}  // namespace

async::Task<> advanceBracket(docdb::Database& trusted, docdb::WriteBatch& batch, QString orgId, LeagueGame recorded,
                             core::DateTime now) {
  // These three checks cover every dereference of the bracket fields below.
  if (!recorded.bracketId || !recorded.bracketRound || !recorded.bracketSlot) co_return;
  const docdb::DocumentReference bracketRef = leagueRef(trusted, orgId)
                                                  .collection(QString::fromLatin1(qv::leagues::kBracketsCollection))
                                                  .doc(*recorded.bracketId);
  const docdb::DocumentSnapshot bracketSnapshot = co_await bracketRef.get();
  const std::optional<OrgBracket> bracket = readRecord<OrgBracket>(bracketSnapshot);
  if (!bracket) co_return;
  async::Task<std::vector<LeagueGame>> reading = bracketGames(trusted, orgId, recorded);
  std::vector<LeagueGame> games = co_await reading;

  // Each round's entrants follow from the round before it only, so the
  // rounds are settled in order, each against the games as they now stand.
  for (int round = std::max(1, *recorded.bracketRound + 1);; ++round) {
    // Rebuilt on every pass because the previous one may have cleared a score or dropped a game,
    // which changes who is known here.
    const BracketLayout layout = qv::leagues::buildBracketLayout(
        bracket->seedTeamIds, qv::leagues::bracketResultsByKey(games, *recorded.bracketId));
    if (round >= int(layout.size())) break;
    for (const BracketMatch& match : layout[round]) {
      LeagueGame* game = gameOf(games, round, match.slot);
      if (!match.topTeamId || !match.bottomTeamId) {
        if (!game) continue;
        batch.deleteDocument(leagueGames(trusted, orgId).doc(*game->id));
        // The game must leave the list as well as the database, or its old result would still send
        // a winner into the next round. The pointer's distance from the start of the data is its
        // index.
        games.erase(games.begin() + (game - games.data()));
        continue;
      }
      // The same teams in the same places keep their game untouched, score included. This is what
      // makes recording an unchanged winner harmless to later rounds.
      if (game && game->homeTeamId == *match.topTeamId && game->awayTeamId == *match.bottomTeamId) continue;
      const QHash<QString, QString> names = playedNames(games);
      async::Task<QString> readingHome = teamName(trusted, names, *match.topTeamId);
      const QString homeName = co_await readingHome;
      async::Task<QString> readingAway = teamName(trusted, names, *match.bottomTeamId);
      const QString awayName = co_await readingAway;
      if (!game) {
        // The id is known before anything is written, so the new game can join the list and be set
        // in the batch under the same id.
        const docdb::DocumentReference created = leagueGames(trusted, orgId).doc();
        games.push_back({.id = created.id(),
                         .seasonId = recorded.seasonId,
                         .divisionId = recorded.divisionId,
                         .startTime = now,
                         .bracketId = recorded.bracketId,
                         .bracketRound = round,
                         .bracketSlot = match.slot,
                         .createdBy = recorded.recordedBy.value_or(QString()),
                         .createdAt = now});
        // Adding to the vector may move its elements, so the pointer is taken only after the push.
        game = &games.back();
      }
      // A game that already existed keeps its id and start time. Its score, status and recorder
      // are reset because they belonged to a different pairing, and with no result it no longer
      // sends a winner onwards.
      game->homeTeamId = *match.topTeamId;
      game->awayTeamId = *match.bottomTeamId;
      game->homeTeamName = homeName;
      game->awayTeamName = awayName;
      game->homeScore.reset();
      game->awayScore.reset();
      game->status = LeagueGameStatus::scheduled;
      game->recordedBy.reset();
      game->recordedAt.reset();
      batch.set(leagueGames(trusted, orgId).doc(*game->id), core::toData(*game));
    }
  }

  // The final's winner is the season's champion; a corrected final changes
  // it, and one no longer decided takes it away.
  const BracketLayout layout = qv::leagues::buildBracketLayout(
      bracket->seedTeamIds, qv::leagues::bracketResultsByKey(games, *recorded.bracketId));
  if (layout.empty() || layout.back().empty()) co_return;
  const std::optional<QString> champion = qv::leagues::matchWinner(layout.back().front());
  const docdb::DocumentReference seasonRef = leagueRef(trusted, orgId)
                                                 .collection(QString::fromLatin1(qv::leagues::kOrgSeasonsCollection))
                                                 .doc(bracket->seasonId);
  const docdb::DocumentSnapshot season = co_await seasonRef.get();
  if (!season.exists()) co_return;
  const auto stored = season.data().find(QStringLiteral("championTeamId"));
  const bool held = stored != season.data().end() && stored->second.type() == docdb::ValueType::String;
  // Skips the write when nothing changes: no champion before or now, or the same one. If t1 is
  // stored, a final now won by t2 writes t2, and an undecided final writes null. The held test
  // comes first so that neither value is read when both are absent.
  if (held == champion.has_value() && (!held || stored->second.toString() == *champion)) co_return;
  // The champion is cleared with null, which the text check above reads as no champion the next
  // time.
  batch.update(seasonRef,
               {{QStringLiteral("championTeamId"), champion ? docdb::Value(*champion) : docdb::Value(nullptr)}});
}

}  // namespace qv::backend::leagues
