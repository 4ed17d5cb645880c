/*
 * Sends parsed import rows to two server callables and turns their answers into typed counts. Each
 * call filters its rows, builds one map per remaining row, awaits the callable and reads the
 * counts from the answer by key. The callable's name goes along to the count reader, so that an
 * error can say which answer was wrong.
 */
#include "features/import/data/import_functions_repository.h"

#include <QVariantList>
#include <chrono>
#include <cmath>

#include "core/records/record_errors.h"
#include "platform/functions/functions.h"

namespace qv::importing {

namespace {

namespace functions = platform::functions;

const QString kPlayersCallable = QStringLiteral("importTeamPlayers");
const QString kTeamsCallable = QStringLiteral("importOrgTeams");

// A count as the server sends it: any number, read as a whole number.
int countOf(const QVariantMap& answer, const QString& key, const QString& callableName) {
  const QVariant value = answer.value(key);
  // Goes by the stored type, so the string "3" is refused rather than converted. A missing key
  // gives an invalid variant, which ends in the default case and throws.
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
      const double number = value.toDouble();
      // Fractions are cut towards zero, so 2.9 counts as 2. NaN and infinity leave the switch and
      // throw.
      if (std::isfinite(number)) return static_cast<int>(std::trunc(number));
      break;
    }
    default: break;
  }
  throw core::TypeError(QStringLiteral("The answer of %1 has no number under \"%2\".").arg(callableName, key));
}

}  // namespace

QVariantMap playerImportPayload(const PlayerImportRow& row) {
  QVariantMap player{{QStringLiteral("playerName"), row.playerName.trimmed()},
                     {QStringLiteral("email"), row.email.trimmed().toLower()}};
  // Tests whether a number is set, not its value, so 0 and negative numbers are sent too.
  if (row.jerseyNumber) player.insert(QStringLiteral("jerseyNumber"), *row.jerseyNumber);
  if (row.position && !row.position->trimmed().isEmpty()) {
    player.insert(QStringLiteral("position"), row.position->trimmed());
  }
  return player;
}

// The arguments are taken by value, so the coroutine owns them however long the call is suspended.
platform::async::Task<ImportPlayersResult> ImportFunctionsRepository::importTeamPlayers(
    std::vector<PlayerImportRow> rows, QString teamId) const {
  QVariantList players;
  for (const PlayerImportRow& row : rows) {
    // Other rows are dropped here and do not show up in skippedCount, which is the server's own
    // figure. With no ready row the request still goes out, with an empty list.
    if (row.status() == ImportRowStatus::ready) players.push_back(playerImportPayload(row));
  }
  QVariantMap request{{QStringLiteral("teamId"), teamId}, {QStringLiteral("players"), players}};
  functions::HttpsCallableOptions options;
  options.timeout = std::chrono::seconds(60);
  const functions::HttpsCallable callable = m_functions->httpsCallable(kPlayersCallable, options);
  const QVariantMap answer = co_await callable.call(std::move(request));
  // The server has already answered at this point, so a TypeError from a bad count does not mean
  // that nothing was imported.
  co_return ImportPlayersResult{.invitedCount = countOf(answer, QStringLiteral("invitedCount"), kPlayersCallable),
                                .skippedCount = countOf(answer, QStringLiteral("skippedCount"), kPlayersCallable)};
}

QVariantMap teamImportPayload(const TeamImportRow& row) {
  QVariantMap team{{QStringLiteral("teamName"), row.teamName.trimmed()},
                   {QStringLiteral("captainEmail"), row.captainEmail.trimmed().toLower()}};
  if (row.captainName && !row.captainName->trimmed().isEmpty()) {
    team.insert(QStringLiteral("captainName"), row.captainName->trimmed());
  }
  if (row.division && !row.division->trimmed().isEmpty()) {
    team.insert(QStringLiteral("division"), row.division->trimmed());
  }
  return team;
}

platform::async::Task<ImportTeamsResult> ImportFunctionsRepository::importOrgTeams(
    QString orgId, std::vector<TeamImportRow> rows) const {
  QVariantList teams;
  for (const TeamImportRow& row : rows) {
    // Asks createsTeam() rather than for a ready status, so duplicates the user chose to create
    // anyway are included.
    if (row.createsTeam()) teams.push_back(teamImportPayload(row));
  }
  QVariantMap request{{QStringLiteral("orgId"), orgId}, {QStringLiteral("teams"), teams}};
  functions::HttpsCallableOptions options;
  options.timeout = std::chrono::seconds(60);
  const functions::HttpsCallable callable = m_functions->httpsCallable(kTeamsCallable, options);
  const QVariantMap answer = co_await callable.call(std::move(request));
  // The keys in the answer carry a Count suffix that the result's fields lack.
  co_return ImportTeamsResult{.created = countOf(answer, QStringLiteral("createdCount"), kTeamsCallable),
                              .invited = countOf(answer, QStringLiteral("invitedCount"), kTeamsCallable),
                              .skipped = countOf(answer, QStringLiteral("skippedCount"), kTeamsCallable)};
}

}  // namespace qv::importing
