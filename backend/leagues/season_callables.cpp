/*
 * Starts a league's next season for an admin and closes the one before it. The request is checked
 * first, and the teams to drop and the games to cancel are worked out from a first reading of the
 * league. A transaction then reads the league again, refuses if its season or teams differ from
 * that first reading, finishes its other reads, and writes the season, league, teams, game
 * removals and activity entry in one commit. The carried teams get seasons of their own only after
 * that commit, as a separate step outside its all-or-nothing guarantee.
 */
#include "backend/leagues/season_callables.h"

#include <QDateTime>
#include <QSet>
#include <optional>

#include "backend/core/caller_checks.h"
#include "backend/core/local_backend.h"
#include "backend/core/request_fields.h"
#include "backend/leagues/audit_log.h"
#include "backend/leagues/league_documents.h"
#include "backend/leagues/league_errors.h"
#include "backend/leagues/league_game_callables.h"
#include "backend/leagues/league_roles.h"
#include "backend/leagues/team_seasons.h"
#include "core/records/record.h"
#include "core/records/timestamp_converter.h"
#include "features/leagues/models/league_game.h"
#include "features/leagues/models/league_paths.h"
#include "features/leagues/models/org_season.h"
#include "features/leagues/models/organization.h"
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/transaction.h"

namespace qv::backend::leagues {

namespace {

namespace async = platform::async;
namespace docdb = platform::docdb;
using qv::leagues::LeagueGame;
using qv::leagues::OrgSeason;
using qv::leagues::OrgSeasonStatus;

constexpr int kNameLimit = 120;
constexpr qint64 kMostWeeks = 99;

[[noreturn]] void failSeasonField(const QString& message) { failLeague(QStringLiteral("invalid-argument"), message); }

// A field sent as null counts as left out, so a form may send its empty optional fields either
// way.
bool present(const QVariantMap& data, const QString& field) {
  const QVariant value = data.value(field);
  return value.isValid() && !value.isNull();
}

QString requireSeasonName(const QVariantMap& data) {
  const QString name = requireString(data, QStringLiteral("name")).trimmed();
  // Measured after trimming, so spaces around a name of exactly 120 characters don't count against
  // it.
  if (name.size() > kNameLimit) failSeasonField(QStringLiteral("Season names are at most 120 characters."));
  return name;
}

// Gives the carried teams in the order they were sent, each a team of the league and none twice.
// That order is what gets stored on both the season and the league.
QStringList requireCarriedTeams(const QVariantMap& data, const QStringList& leagueTeams) {
  QStringList carried;
  for (const QVariant& value : requireList(data, QStringLiteral("teamIds"))) {
    if (value.typeId() != QMetaType::QString) failSeasonField(QStringLiteral("Team ids must be text."));
    const QString teamId = value.toString();
    // Membership is tested before repetition: t1 with an outside t9 fails as
    // "failed-precondition", while t1 twice passes here both times and fails below as
    // "invalid-argument".
    if (!leagueTeams.contains(teamId))
      failLeague(QStringLiteral("failed-precondition"), QStringLiteral("That team isn't in this league."));
    if (carried.contains(teamId)) failSeasonField(QStringLiteral("A team can carry forward only once."));
    carried << teamId;
  }
  return carried;
}

std::optional<core::DateTime> startDateOf(const QVariantMap& data) {
  if (!present(data, QStringLiteral("startDate"))) return std::nullopt;
  const QDateTime start = QDateTime::fromString(requireString(data, QStringLiteral("startDate")), Qt::ISODateWithMs);
  // Text that isn't an ISO date, such as "soon", gives an invalid QDateTime rather than an
  // exception, so it has to be caught here.
  if (!start.isValid()) failSeasonField(QStringLiteral("That start date can't be read."));
  return core::DateTime::fromQDateTime(start);
}

std::optional<int> weekCountOf(const QVariantMap& data) {
  if (!present(data, QStringLiteral("weekCount"))) return std::nullopt;
  const qint64 weeks = requireInt(data, QStringLiteral("weekCount"));
  // The range is checked at 64 bits before the cast to int, so a huge number can't wrap round into
  // it. 1 and 99 pass, 0 and 100 don't.
  if (weeks < 1 || weeks > kMostWeeks) failSeasonField(QStringLiteral("A season runs 1 to 99 weeks."));
  return int(weeks);
}

docdb::CollectionReference leagueSeasons(docdb::Database& trusted, const QString& orgId) {
  return leagueRef(trusted, orgId).collection(QString::fromLatin1(qv::leagues::kOrgSeasonsCollection));
}

// The games of `seasonId` a dropped team was still to play.
async::Task<std::vector<LeagueGame>> cancelledGames(docdb::Database& trusted, QString orgId, QString seasonId,
                                                    QSet<QString> dropped, core::DateTime now) {
  const docdb::Query query = leagueGames(trusted, orgId).where("seasonId", docdb::FilterOp::Equal, seasonId);
  std::vector<LeagueGame> games;
  for (LeagueGame& game : readableGames(co_await query.get())) {
    const bool involved = dropped.contains(game.homeTeamId) || dropped.contains(game.awayTeamId);
    // One dropped side is enough: t1 against a dropped t3 is cancelled although t1 carries on. The
    // start must lie strictly after now, so a game that has begun or gone by stays even when it
    // has no result.
    if (involved && !qv::leagues::isDecided(game) && game.startTime > now) games.push_back(std::move(game));
  }
  co_return games;
}

}  // namespace

async::Task<QVariantMap> startOrgSeason(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  // Permission is settled before the remaining fields are read, so someone who isn't an admin
  // hears that and not what is wrong with the form.
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  const QString name = requireSeasonName(request.data);
  const QStringList leagueTeams = found.organization.teamIds;
  const QStringList carried = requireCarriedTeams(request.data, leagueTeams);
  const std::optional<core::DateTime> startDate = startDateOf(request.data);
  const std::optional<int> weekCount = weekCountOf(request.data);
  // The flag is optional: left out or null it means not confirmed, and its value is read only when
  // one was sent.
  const bool confirmed = present(request.data, QStringLiteral("confirmDroppingAllTeams")) &&
                         requireBool(request.data, QStringLiteral("confirmDroppingAllTeams"));
  // Guards against an empty selection sent by mistake. A league that has no teams loses nothing,
  // so it needs no confirmation.
  if (carried.isEmpty() && !leagueTeams.isEmpty() && !confirmed) {
    failLeague(QStringLiteral("failed-precondition"),
               QStringLiteral("No team is ticked - confirm that every team leaves the league."));
  }
  QSet<QString> dropped;
  for (const QString& teamId : leagueTeams) {
    // With t1, t2 and t3 in the league and t1 and t2 carried, only t3 lands here.
    if (!carried.contains(teamId)) dropped.insert(teamId);
  }

  // Read once, so the cutoff for cancelled games, the old season's end, the new season's creation
  // and the team seasons all carry the same moment.
  const core::DateTime now = nowOf(services.clock);
  const std::optional<QString> previous = found.organization.currentSeasonId;
  // An empty id is treated like an unset one, so no document is looked up by an empty name.
  const bool hasPrevious = previous && !previous->isEmpty();
  // Queries cannot run in a transaction: the games to cancel are found
  // first, and each is read again inside it.
  std::vector<LeagueGame> cancelled;
  // Runs in step with the cancelled games: entry i holds the documents to delete for game i, and
  // the transaction relies on that index.
  std::vector<std::vector<docdb::DocumentReference>> cancelledDocuments;
  if (hasPrevious) {
    async::Task<std::vector<LeagueGame>> finding = cancelledGames(trusted, orgId, *previous, dropped, now);
    cancelled = co_await finding;
    for (const LeagueGame& game : cancelled) {
      async::Task<std::vector<docdb::DocumentReference>> listing = gameDocuments(trusted, orgId, game);
      cancelledDocuments.push_back(co_await listing);
    }
  }
  const docdb::DocumentReference userRef = trusted.collection(QStringLiteral("users")).doc(caller.uid);
  const docdb::DocumentSnapshot user = co_await userRef.get();
  const std::optional<QString> actorName = displayNameIn(user);

  // The league is read again in the transaction: a season started since
  // (a second start at the same moment) or teams that came or went make
  // this start refuse, so two starts cannot both succeed.
  const QString seasonId = leagueSeasons(trusted, orgId).doc().id();
  // The season id is fixed before the transaction body exists, so the body and the returned answer
  // name the same document however often the body runs.
  const QString actorUid = caller.uid;
  async::Clock& clock = services.clock;
  // The body captures this coroutine's locals by reference, which holds because the transaction is
  // awaited before they go away. What it collects is declared inside it, so another run would
  // start with empty lists.
  std::function<async::Task<bool>(docdb::Transaction&)> body =
      [&](docdb::Transaction& transaction) -> async::Task<bool> {
    const docdb::DocumentReference league = leagueRef(trusted, orgId);
    const docdb::DocumentSnapshot stored = co_await transaction.get(league);
    if (!stored.exists()) failLeague(QStringLiteral("not-found"), QStringLiteral("That league no longer exists."));
    const qv::leagues::Organization current = core::fromData<qv::leagues::Organization>(stored.data(), orgId);
    // Unset and empty compare as equal here, in keeping with hasPrevious above.
    if (current.currentSeasonId.value_or(QString()) != previous.value_or(QString()))
      failLeague(QStringLiteral("failed-precondition"),
                 QStringLiteral("Another season was just started - check the season history."));
    // The lists are compared in order, so even the same teams rearranged refuse the start. The
    // carried and dropped teams were both worked out from the earlier list and would not fit a
    // changed one.
    if (current.teamIds != leagueTeams)
      failLeague(QStringLiteral("failed-precondition"),
                 QStringLiteral("The league's teams changed meanwhile - check the list and start again."));

    std::optional<docdb::DocumentReference> previousRef;
    if (hasPrevious) {
      const docdb::DocumentReference ref = leagueSeasons(trusted, orgId).doc(*previous);
      const docdb::DocumentSnapshot season = co_await transaction.get(ref);
      // A league may name a season whose document is gone; the reference then stays empty and the
      // completing update is left out, without stopping the start.
      if (season.exists()) previousRef = ref;
    }
    std::vector<docdb::DocumentReference> removals;
    for (size_t i = 0; i < cancelled.size(); ++i) {
      const docdb::DocumentReference game = leagueGames(trusted, orgId).doc(*cancelled[i].id);
      const docdb::DocumentSnapshot still = co_await transaction.get(game);
      // A game deleted since the query is skipped together with the other documents listed for it.
      if (!still.exists()) continue;
      // A game scored meanwhile stays in history.
      if (qv::leagues::isDecided(core::fromData<LeagueGame>(still.data(), game.id()))) continue;
      for (const docdb::DocumentReference& document : cancelledDocuments[i]) removals.push_back(document);
    }
    std::vector<docdb::DocumentReference> unlinked;
    for (const QString& teamId : dropped) {
      const docdb::DocumentReference team = teamRef(trusted, teamId);
      const docdb::DocumentSnapshot snapshot = co_await transaction.get(team);
      const docdb::Map data = snapshot.exists() ? snapshot.data() : docdb::Map{};
      const auto org = data.find(QStringLiteral("orgId"));
      // Only a team that still points at this league is unlinked. One that is gone, has no league
      // or has joined another since is left alone, so its newer orgId isn't wiped.
      if (org != data.end() && org->second.type() == docdb::ValueType::String && org->second.toString() == orgId)
        unlinked.push_back(team);
    }

    // The writes begin here. A new read belongs above this point, to keep the body's order of all
    // reads first.
    if (previousRef) {
      transaction.update(*previousRef, {{QStringLiteral("status"), core::enumName(OrgSeasonStatus::completed)},
                                        {QStringLiteral("endDate"), *core::timestampToJson(now)}});
    }
    for (const docdb::DocumentReference& document : removals) transaction.deleteDocument(document);
    // Removes the field itself instead of storing null, so the team record no longer contains an
    // orgId.
    for (const docdb::DocumentReference& team : unlinked)
      transaction.update(team, {{QStringLiteral("orgId"), docdb::FieldValue::deleteField()}});
    const OrgSeason record{.name = name,
                           .createdAt = now,
                           .startDate = startDate,
                           .status = OrgSeasonStatus::active,
                           .teamIds = carried,
                           .weekCount = weekCount};
    transaction.set(leagueSeasons(trusted, orgId).doc(seasonId), core::toData(record));
    docdb::Array teamIds;
    for (const QString& teamId : carried) teamIds.push_back(docdb::Value(teamId));
    // These are the two fields the check at the top of the body compares, so this write is what
    // makes a start based on the older reading refuse.
    transaction.update(league, {{QStringLiteral("currentSeasonId"), seasonId}, {QStringLiteral("teamIds"), teamIds}});
    // Added through the same transaction, so a start that is refused or fails leaves no activity
    // entry behind.
    addAuditEntry(trusted, transaction, clock, orgId,
                  {.actorUid = actorUid,
                   .actorName = actorName,
                   .action = qv::leagues::OrgAuditAction::startedSeason,
                   .targetName = name,
                   .targetId = seasonId});
    co_return true;
  };
  async::Task<bool> starting = trusted.runTransaction(std::move(body));
  // A refusal thrown in the body comes out here, and the teams' own seasons are then never
  // started.
  co_await starting;
  // Once the league's season stands, its teams follow it.
  async::Task<> following = startTeamSeasons(trusted, carried, name, now, hasPrevious);
  // The league's season is already committed, so an error here fails the call without undoing it.
  // With hasPrevious false, the league's first season, a team that is already running its own
  // season keeps it.
  co_await following;
  co_return QVariantMap{{QStringLiteral("seasonId"), seasonId}};
}

}  // namespace qv::backend::leagues
