/*
 * Schedules, deletes and scores league games while keeping a copy of each game on both teams'
 * schedules. Every callable checks the sign-in and the request fields first, then the caller's
 * role in the league, then the stored documents, and gathers its writes in one batch that is
 * committed at the end. A refusal on the way is an exception, which leaves that batch uncommitted.
 * The game stores the ids of its two team entries and the entries name the game, and later changes
 * use these links to find the entries again, even on an older season.
 */
#include "backend/leagues/league_game_callables.h"

#include <QDateTime>
#include <exception>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/leagues/audit_log.h"
#include "backend/leagues/bracket_advancement.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_roles.h"
#include "core/records/record.h"
#include "core/records/timestamp_converter.h"
#include "features/leagues/models/league_game.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_season.h"
#include "features/schedule/models/schedule_paths.h"
#include "features/schedule/models/team_event.h"
#include "features/teams/models/team.h"
#include "features/teams/models/team_paths.h"
#include "platform/async/clock.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::LeagueGame;
using qv::leagues::LeagueGameStatus;
using qv::leagues::OrgAuditAction;

// A qint64 like the value it is compared with, so the range is tested before the score is narrowed
// to int.
constexpr qint64 kHighestScore = 999;

docdb::DocumentReference gameRef(docdb::Database& trusted, const QString& orgId, const QString& gameId) {
  return leagueGames(trusted, orgId).doc(gameId);
}

// Only builds the path; neither the team nor the season is read.
docdb::CollectionReference teamEvents(docdb::Database& trusted, const QString& teamId, const QString& seasonId) {
  return teamRef(trusted, teamId)
      .collection(QString::fromLatin1(qv::teams::kSeasonsCollection))
      .doc(seasonId)
      .collection(QString::fromLatin1(qv::schedule::kEventsCollection));
}

// A league team with a current season to post the game to.
async::Task<qv::teams::Team> requirePostableTeam(docdb::Database& trusted, QString orgId, QStringList leagueTeams,
                                                 QString teamId) {
  // Membership is settled first, so the message below names a team only when it belongs to the
  // league.
  async::Task<qv::teams::Team> reading = requireLeagueTeam(trusted, orgId, std::move(leagueTeams), teamId);
  qv::teams::Team team = co_await reading;
  // Callers rely on this check: createLeagueGame dereferences currentSeasonId of the returned team
  // without testing it again.
  if (!team.currentSeasonId)
    failLeague(QStringLiteral("failed-precondition"),
               team.name + QStringLiteral(" has no season to post the game to."));
  co_return team;
}

// A game that is missing and one that does not read end in the same refusal. The refusal is raised
// after the try block, so the catch there cannot swallow it.
async::Task<LeagueGame> requireGame(docdb::Database& trusted, QString orgId, QString gameId) {
  const docdb::DocumentReference reference = gameRef(trusted, orgId, gameId);
  const docdb::DocumentSnapshot snapshot = co_await reference.get();
  if (snapshot.exists()) {
    try {
      co_return core::fromData<LeagueGame>(snapshot.data(), snapshot.id());
    } catch (const std::exception&) {
    }
  }
  failLeague(QStringLiteral("not-found"), QStringLiteral("That game is no longer on the schedule."));
}

core::DateTime requireStart(const QVariantMap& data) {
  // Reads ISO 8601 text, with or without milliseconds. Qt takes a text with no Z or offset as
  // local time of the machine it runs on, so the sender should include one to name an exact
  // moment.
  const QDateTime start = QDateTime::fromString(requireString(data, QStringLiteral("startTime")), Qt::ISODateWithMs);
  if (!start.isValid())
    failLeague(QStringLiteral("invalid-argument"), QStringLiteral("That start time can't be read."));
  return core::DateTime::fromQDateTime(start);
}

// The location is optional: an absent, null or blank one gives none, while a number or a list is
// refused rather than converted.
std::optional<QString> locationOf(const QVariantMap& data) {
  const QVariant value = data.value(QStringLiteral("location"));
  if (value.isNull() || !value.isValid()) return std::nullopt;
  if (value.typeId() != QMetaType::QString)
    failLeague(QStringLiteral("invalid-argument"), QStringLiteral("The location must be text."));
  // Trimmed before it is cut, so leading spaces do not use up the 120 characters; a text of 130
  // keeps its first 120.
  const QString location = value.toString().trimmed().left(120);
  return location.isEmpty() ? std::nullopt : std::optional(location);
}

// Both ends count: 0 and 999 pass, -1 and 1000 are refused. That range also makes the final
// conversion to int lossless.
int requireScore(const QVariantMap& data, const QString& field) {
  const qint64 score = requireInt(data, field);
  if (score < 0 || score > kHighestScore)
    failLeague(QStringLiteral("invalid-argument"), QStringLiteral("Scores are whole numbers from 0 to 999."));
  return int(score);
}

// Gives the name for the activity log exactly as stored. Unlike displayNameIn it neither trims it
// nor turns a blank one into none.
std::optional<QString> callerName(const docdb::DocumentSnapshot& user) {
  if (!user.exists()) return std::nullopt;
  const docdb::Map data = user.data();
  const auto name = data.find(QStringLiteral("displayName"));
  if (name == data.end() || name->second.type() != docdb::ValueType::String) return std::nullopt;
  return name->second.toString();
}

// Returns the snapshot whether or not the user exists; callerName deals with a missing one.
async::Task<docdb::DocumentSnapshot> userOf(docdb::Database& trusted, QString uid) {
  const docdb::DocumentReference reference = trusted.collection(QStringLiteral("users")).doc(uid);
  co_return co_await reference.get();
}

// Whether a text can stand as one document id in a path. A slash would split it into further
// segments, and the two dot names are reserved in document paths.
bool isSegment(const QString& id) {
  return !id.isEmpty() && !id.contains(u'/') && id != QLatin1String(".") && id != QLatin1String("..");
}

// Whether a stored team event is the entry of that game: it names the game,
// or, written before events named their game, it sits on the running season.
bool isEntryOf(const docdb::DocumentSnapshot& event, const QString& gameId, bool onRunningSeason) {
  if (!event.exists()) return false;
  const docdb::Map data = event.data();
  const auto named = data.find(QStringLiteral("leagueGameId"));
  // An absent field and a stored null both mean the event names no game. Such an event is accepted
  // on the running season alone, where the matching event id has to be enough.
  if (named == data.end() || named->second.type() == docdb::ValueType::Null) return onRunningSeason;
  // An event that names a different game is no match even on the running season, and neither is
  // one whose field holds something other than text.
  return named->second.type() == docdb::ValueType::String && named->second.toString() == gameId;
}

// The team's entry for a game, on whichever of its seasons holds it (a team
// that starts a season carries its upcoming league games along, its past
// ones stay with their season); none for ids that name no document.
async::Task<std::optional<docdb::DocumentReference>> storedTeamEvent(docdb::Database& trusted, QString teamId,
                                                                     QString eventId, QString gameId) {
  // These ids come from stored games, not from checked request fields, so they are tested before
  // they go into a path.
  if (!isSegment(teamId) || !isSegment(eventId)) co_return std::nullopt;
  const docdb::DocumentReference team = teamRef(trusted, teamId);
  const docdb::DocumentSnapshot snapshot = co_await team.get();
  if (!snapshot.exists()) co_return std::nullopt;
  const docdb::Map data = snapshot.data();
  const auto current = data.find(QStringLiteral("currentSeasonId"));
  // A missing or non-text value leaves this empty; isSegment then keeps it off the list, and the
  // stored seasons are still searched.
  const QString running = current != data.end() && current->second.type() == docdb::ValueType::String
                              ? current->second.toString()
                              : QString();
  // The running season goes first, since that is where createLeagueGame puts an entry, so the
  // search can often stop after one event read.
  QStringList seasons;
  if (isSegment(running)) seasons << running;
  const docdb::CollectionReference seasonsRef = team.collection(QString::fromLatin1(qv::teams::kSeasonsCollection));
  const docdb::QuerySnapshot stored = co_await seasonsRef.get();
  for (const docdb::DocumentSnapshot& season : stored.docs()) {
    // The running season is already at the front and would otherwise be read twice.
    if (season.id() != running) seasons << season.id();
  }
  for (const QString& seasonId : seasons) {
    const docdb::DocumentReference event = teamEvents(trusted, teamId, seasonId).doc(eventId);
    const docdb::DocumentSnapshot read = co_await event.get();
    // The first match ends the search. The third argument limits events that name no game to the
    // running season.
    if (isEntryOf(read, gameId, seasonId == running)) co_return event;
  }
  co_return std::nullopt;
}

// Adds to `batch` the result on each team's entry for the game, its own
// score first, wherever its seasons hold the entry.
async::Task<> addResultToTeamEntries(docdb::Database& trusted, docdb::WriteBatch& batch, LeagueGame game, int homeScore,
                                     int awayScore) {
  const QString gameId = game.id.value_or(QString());
  // One row for each side: team, entry, own score, opponent's score. For a 3 to 1 home win the
  // home entry gets 3 and 1, the away entry 1 and 3.
  const std::vector<std::tuple<QString, std::optional<QString>, int, int>> sides{
      {game.homeTeamId, game.homeEventId, homeScore, awayScore},
      {game.awayTeamId, game.awayEventId, awayScore, homeScore}};
  for (const auto& [teamId, eventId, own, their] : sides) {
    if (!eventId) continue;
    async::Task<std::optional<docdb::DocumentReference>> finding = storedTeamEvent(trusted, teamId, *eventId, gameId);
    const std::optional<docdb::DocumentReference> event = co_await finding;
    // A side whose entry can't be found is passed over, so a deleted team does not stop the result
    // from being recorded for the league and the other team.
    if (event)
      batch.update(*event,
                   {{QStringLiteral("teamScore"), qint64(own)}, {QStringLiteral("opponentScore"), qint64(their)}});
  }
}

}  // namespace

// Shows the game from one team's side: the title is the opponent's name and the scores are swapped
// for the away team. With Reds at home to Blues and a score of 3 to 1, Blues get the title Reds,
// away, teamScore 1 and opponentScore 3. A game without scores gives an entry without them.
qv::schedule::TeamEvent mirroredTeamEvent(const LeagueGame& game, bool home) {
  return {.type = qv::schedule::EventType::game,
          .title = home ? game.awayTeamName : game.homeTeamName,
          .startTime = game.startTime,
          .location = game.location,
          .homeAway = home ? qv::schedule::HomeAway::home : qv::schedule::HomeAway::away,
          .createdBy = game.createdBy,
          .createdAt = game.createdAt,
          .leagueGameId = game.id,
          .teamScore = home ? game.homeScore : game.awayScore,
          .opponentScore = home ? game.awayScore : game.homeScore};
}

// Adds a scheduled game, an entry on each team's current season and a line in the activity log,
// and returns the new game's id.
async::Task<QVariantMap> createLeagueGame(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QString seasonId = requireDocumentId(request.data, QStringLiteral("seasonId"));
  const QString homeId = requireDocumentId(request.data, QStringLiteral("homeTeamId"));
  const QString awayId = requireDocumentId(request.data, QStringLiteral("awayTeamId"));
  const core::DateTime start = requireStart(request.data);
  const std::optional<QString> location = locationOf(request.data);
  docdb::Database& trusted = services.database;
  // Comes before the checks on season and teams, so a caller who is refused here learns nothing
  // about them. The league it returns supplies the teamIds the two teams are checked against.
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  if (homeId == awayId) failLeague(QStringLiteral("invalid-argument"), QStringLiteral("A team can't play itself."));
  async::Task<> checkingSeason = requireLeagueSeason(trusted, orgId, seasonId);
  co_await checkingSeason;
  async::Task<qv::teams::Team> readingHome = requirePostableTeam(trusted, orgId, found.organization.teamIds, homeId);
  const qv::teams::Team home = co_await readingHome;
  async::Task<qv::teams::Team> readingAway = requirePostableTeam(trusted, orgId, found.organization.teamIds, awayId);
  const qv::teams::Team away = co_await readingAway;
  async::Task<docdb::DocumentSnapshot> readingUser = userOf(trusted, caller.uid);
  const docdb::DocumentSnapshot user = co_await readingUser;

  // The three references get their ids before anything is written, which lets the game name both
  // entries and the entries name the game within a single batch.
  const docdb::DocumentReference homeEvent = teamEvents(trusted, homeId, *home.currentSeasonId).doc();
  const docdb::DocumentReference awayEvent = teamEvents(trusted, awayId, *away.currentSeasonId).doc();
  const docdb::DocumentReference game = leagueGames(trusted, orgId).doc();
  const core::DateTime now = nowOf(services.clock);
  // Team names are stored with the game as they are now, so a schedule can be shown without
  // reading the teams. The scores stay unset until a result is recorded.
  const LeagueGame record{.id = game.id(),
                          .seasonId = seasonId,
                          .homeTeamId = homeId,
                          .awayTeamId = awayId,
                          .homeTeamName = home.name,
                          .awayTeamName = away.name,
                          .startTime = start,
                          .location = location,
                          .status = LeagueGameStatus::scheduled,
                          .homeEventId = homeEvent.id(),
                          .awayEventId = awayEvent.id(),
                          .createdBy = caller.uid,
                          .createdAt = now};
  // The game and its two entries must land together: an entry without its game, or a game whose
  // entry ids lead nowhere, would leave the schedules disagreeing.
  docdb::WriteBatch batch = trusted.batch();
  batch.set(game, core::toData(record));
  // Both entries are made from the record just stored, so time, place and creator match on all
  // three documents.
  batch.set(homeEvent, core::toData(mirroredTeamEvent(record, true)));
  batch.set(awayEvent, core::toData(mirroredTeamEvent(record, false)));
  const AuditEntryFields entry{.actorUid = caller.uid,
                               .actorName = callerName(user),
                               .action = OrgAuditAction::scheduledGame,
                               .targetName = home.name + QStringLiteral(" vs ") + away.name,
                               .targetId = game.id()};
  addAuditEntry(trusted, batch, services.clock, orgId, entry);
  co_await batch.commit();
  co_return QVariantMap{{QStringLiteral("gameId"), game.id()}};
}

// Takes a game off the league's schedule together with the teams' entries that can still be found.
// It answers with an empty map.
async::Task<QVariantMap> deleteLeagueGame(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QString gameId = requireDocumentId(request.data, QStringLiteral("gameId"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  co_await checking;
  async::Task<LeagueGame> reading = requireGame(trusted, orgId, gameId);
  LeagueGame game = co_await reading;
  // Set from the request so that the id is certainly there: gameDocuments leaves out the game
  // document when the id is missing, and uses the id to recognise the entries.
  game.id = gameId;
  docdb::WriteBatch batch = trusted.batch();
  async::Task<> removing = removeGameInBatch(trusted, batch, orgId, std::move(game));
  co_await removing;
  co_await batch.commit();
  co_return QVariantMap{};
}

// Lists what is stored for a game: its own document, then the home and the away entry. An entry is
// listed only if storedTeamEvent finds it, so the result holds at most three references and can be
// empty for a game without an id.
async::Task<std::vector<docdb::DocumentReference>> gameDocuments(docdb::Database& trusted, QString orgId,
                                                                 LeagueGame game) {
  std::vector<docdb::DocumentReference> documents;
  if (game.id) documents.push_back(gameRef(trusted, orgId, *game.id));
  const std::vector<std::pair<QString, std::optional<QString>>> entries{{game.homeTeamId, game.homeEventId},
                                                                        {game.awayTeamId, game.awayEventId}};
  for (const auto& [teamId, eventId] : entries) {
    // A game need not have an entry on both sides, and one without an id for it has nothing to
    // look up.
    if (!eventId) continue;
    async::Task<std::optional<docdb::DocumentReference>> finding =
        storedTeamEvent(trusted, teamId, *eventId, game.id.value_or(QString()));
    const std::optional<docdb::DocumentReference> event = co_await finding;
    if (event) documents.push_back(*event);
  }
  co_return documents;
}

// Reads, then adds the deletes to the caller's batch without committing, so the caller can join
// them with other writes. The batch is held by reference and must stay alive until the task has
// finished.
async::Task<> removeGameInBatch(docdb::Database& trusted, docdb::WriteBatch& batch, QString orgId, LeagueGame game) {
  async::Task<std::vector<docdb::DocumentReference>> finding =
      gameDocuments(trusted, std::move(orgId), std::move(game));
  const std::vector<docdb::DocumentReference> documents = co_await finding;
  for (const docdb::DocumentReference& document : documents) batch.deleteDocument(document);
}

// Stores a final score on the game and on the teams' entries, and lets the bracket move on, all in
// one commit. A game that already has a result is not refused here; the new scores replace the old
// ones.
async::Task<QVariantMap> recordGameResult(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  const QString gameId = requireDocumentId(request.data, QStringLiteral("gameId"));
  const int homeScore = requireScore(request.data, QStringLiteral("homeScore"));
  const int awayScore = requireScore(request.data, QStringLiteral("awayScore"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  async::Task<LeagueGame> reading = requireGame(trusted, orgId, gameId);
  const LeagueGame game = co_await reading;
  // Needs the stored game, as the request does not say whether it is a playoff. A 2 to 2 is
  // refused for a playoff game and accepted for any other.
  if (qv::leagues::isPlayoffGame(game) && homeScore == awayScore) {
    failLeague(QStringLiteral("invalid-argument"),
               QStringLiteral("A playoff game needs a winner - a tie sends nobody on. Enter the deciding score."));
  }
  async::Task<docdb::DocumentSnapshot> readingUser = userOf(trusted, caller.uid);
  const docdb::DocumentSnapshot user = co_await readingUser;

  // Taken once, so the game's recordedAt and the time passed to the bracket are the same.
  const core::DateTime now = nowOf(services.clock);
  docdb::WriteBatch batch = trusted.batch();
  // An update of the named fields, leaving teams, start time and entry ids as they are. These
  // values must match the ones set on `recorded` below.
  batch.update(gameRef(trusted, orgId, gameId),
               {{QStringLiteral("homeScore"), qint64(homeScore)},
                {QStringLiteral("awayScore"), qint64(awayScore)},
                {QStringLiteral("status"), core::enumName(LeagueGameStatus::finalScore)},
                {QStringLiteral("recordedBy"), caller.uid},
                {QStringLiteral("recordedAt"), *core::timestampToJson(now)}});
  // Works from the game as read, whose team and entry ids the result does not change. The batch
  // and game stay in this coroutine while it waits.
  async::Task<> mirroring = addResultToTeamEntries(trusted, batch, game, homeScore, awayScore);
  co_await mirroring;
  // The stored game does not show the result until the commit, so advanceBracket is handed a copy
  // that already carries it.
  LeagueGame recorded = game;
  recorded.homeScore = homeScore;
  recorded.awayScore = awayScore;
  recorded.status = LeagueGameStatus::finalScore;
  recorded.recordedBy = caller.uid;
  recorded.recordedAt = now;
  // Adds to the same batch, so a game's result and what follows from it in the bracket are
  // committed together. It has to finish before the commit below.
  async::Task<> advancing = advanceBracket(trusted, batch, orgId, std::move(recorded), now);
  co_await advancing;
  const AuditEntryFields entry{.actorUid = caller.uid,
                               .actorName = callerName(user),
                               .action = OrgAuditAction::recordedResult,
                               // One pass over the pattern: a team name holding "%1" stays as typed.
                               .targetName = QStringLiteral("%1 %2 – %3 %4")
                                                 .arg(game.homeTeamName, QString::number(homeScore),
                                                      QString::number(awayScore), game.awayTeamName),
                               .targetId = gameId};
  addAuditEntry(trusted, batch, services.clock, orgId, entry);
  // The writes gathered above take effect here together; if an earlier step throws, this line is
  // not reached and neither the game nor the team entries change.
  co_await batch.commit();
  co_return QVariantMap{};
}

}  // namespace qv::backend::leagues
