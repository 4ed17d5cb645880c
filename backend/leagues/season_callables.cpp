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
#include "platform/docdb/database.h"
#include "platform/docdb/document_reference.h"
#include "platform/docdb/query.h"
#include "platform/docdb/snapshot.h"
#include "platform/docdb/write_batch.h"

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

bool present(const QVariantMap& data, const QString& field) {
  const QVariant value = data.value(field);
  return value.isValid() && !value.isNull();
}

QString requireSeasonName(const QVariantMap& data) {
  const QString name = requireString(data, QStringLiteral("name")).trimmed();
  if (name.size() > kNameLimit) failSeasonField(QStringLiteral("Season names are at most 120 characters."));
  return name;
}

QStringList requireCarriedTeams(const QVariantMap& data, const QStringList& leagueTeams) {
  QStringList carried;
  for (const QVariant& value : requireList(data, QStringLiteral("teamIds"))) {
    if (value.typeId() != QMetaType::QString) failSeasonField(QStringLiteral("Team ids must be text."));
    const QString teamId = value.toString();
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
  if (!start.isValid()) failSeasonField(QStringLiteral("That start date can't be read."));
  return core::DateTime::fromQDateTime(start);
}

std::optional<int> weekCountOf(const QVariantMap& data) {
  if (!present(data, QStringLiteral("weekCount"))) return std::nullopt;
  const qint64 weeks = requireInt(data, QStringLiteral("weekCount"));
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
    if (involved && !qv::leagues::isDecided(game) && game.startTime > now) games.push_back(std::move(game));
  }
  co_return games;
}

}  // namespace

async::Task<QVariantMap> startOrgSeason(BackendServices& services, CallableRequest request) {
  const CallerIdentity caller = requireSignedIn(request);
  const QString orgId = requireDocumentId(request.data, QStringLiteral("orgId"));
  docdb::Database& trusted = services.database;
  async::Task<CallerInLeague> checking = requireActiveLeagueAdmin(trusted, orgId, caller.uid);
  const CallerInLeague found = co_await checking;
  const QString name = requireSeasonName(request.data);
  const QStringList leagueTeams = found.organization.teamIds;
  const QStringList carried = requireCarriedTeams(request.data, leagueTeams);
  const std::optional<core::DateTime> startDate = startDateOf(request.data);
  const std::optional<int> weekCount = weekCountOf(request.data);
  const bool confirmed = present(request.data, QStringLiteral("confirmDroppingAllTeams")) &&
                         requireBool(request.data, QStringLiteral("confirmDroppingAllTeams"));
  if (carried.isEmpty() && !leagueTeams.isEmpty() && !confirmed) {
    failLeague(QStringLiteral("failed-precondition"),
               QStringLiteral("No team is ticked - confirm that every team leaves the league."));
  }
  QSet<QString> dropped;
  for (const QString& teamId : leagueTeams) {
    if (!carried.contains(teamId)) dropped.insert(teamId);
  }

  const core::DateTime now = nowOf(services.clock);
  docdb::WriteBatch batch = trusted.batch();
  const std::optional<QString> previous = found.organization.currentSeasonId;
  if (previous && !previous->isEmpty()) {
    const docdb::DocumentReference previousRef = leagueSeasons(trusted, orgId).doc(*previous);
    const docdb::DocumentSnapshot stored = co_await previousRef.get();
    if (stored.exists()) {
      batch.update(previousRef, {{QStringLiteral("status"), core::enumName(OrgSeasonStatus::completed)},
                                 {QStringLiteral("endDate"), *core::timestampToJson(now)}});
    }
    async::Task<std::vector<LeagueGame>> finding = cancelledGames(trusted, orgId, *previous, dropped, now);
    std::vector<LeagueGame> cancelled = co_await finding;
    for (LeagueGame& game : cancelled) {
      async::Task<> removing = removeGameInBatch(trusted, batch, orgId, std::move(game));
      co_await removing;
    }
  }
  for (const QString& teamId : dropped) {
    const docdb::DocumentReference team = teamRef(trusted, teamId);
    const docdb::DocumentSnapshot stored = co_await team.get();
    const docdb::Map data = stored.exists() ? stored.data() : docdb::Map{};
    const auto org = data.find(QStringLiteral("orgId"));
    if (org != data.end() && org->second.type() == docdb::ValueType::String && org->second.toString() == orgId)
      batch.update(team, {{QStringLiteral("orgId"), docdb::FieldValue::deleteField()}});
  }

  const docdb::DocumentReference season = leagueSeasons(trusted, orgId).doc();
  const OrgSeason record{.name = name,
                         .createdAt = now,
                         .startDate = startDate,
                         .status = OrgSeasonStatus::active,
                         .teamIds = carried,
                         .weekCount = weekCount};
  batch.set(season, core::toData(record));
  docdb::Array teamIds;
  for (const QString& teamId : carried) teamIds.push_back(docdb::Value(teamId));
  batch.update(leagueRef(trusted, orgId),
               {{QStringLiteral("currentSeasonId"), season.id()}, {QStringLiteral("teamIds"), teamIds}});
  const docdb::DocumentReference userRef = trusted.collection(QStringLiteral("users")).doc(caller.uid);
  const docdb::DocumentSnapshot user = co_await userRef.get();
  std::optional<QString> actorName;
  if (user.exists()) {
    const docdb::Map data = user.data();
    const auto displayName = data.find(QStringLiteral("displayName"));
    if (displayName != data.end() && displayName->second.type() == docdb::ValueType::String)
      actorName = displayName->second.toString();
  }
  addAuditEntry(trusted, batch, services.clock, orgId,
                {.actorUid = caller.uid,
                 .actorName = actorName,
                 .action = qv::leagues::OrgAuditAction::startedSeason,
                 .targetName = name,
                 .targetId = season.id()});
  const bool follows = previous && !previous->isEmpty();
  async::Task<> following = startTeamSeasons(trusted, carried, name, now, follows);
  co_await following;
  co_await batch.commit();
  co_return QVariantMap{{QStringLiteral("seasonId"), season.id()}};
}

}  // namespace qv::backend::leagues
