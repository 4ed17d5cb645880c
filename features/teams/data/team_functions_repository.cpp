/*
 * Turns typed calls into request maps for the team callables and checks their answers. A method
 * builds its map, sends it through invoke, then picks the values it needs out of the answer with
 * the readers below. Required values of a missing or wrong type throw, while optional ones may be
 * absent or null. Methods without a result await the call just the same, so that its failure
 * reaches the caller.
 */
#include "features/teams/data/team_functions_repository.h"

#include <QVariantMap>
#include <chrono>

#include "core/records/enum_names.h"
#include "core/records/record_errors.h"
#include "platform/functions/functions.h"

namespace qv::teams {

namespace {

namespace functions = platform::functions;
using platform::async::Task;

// Name and request are taken by value, so the coroutine holds its own copies while the call is
// pending. The client is held as a pointer and must outlive the call.
Task<QVariantMap> invoke(const functions::Functions* client, QString name, QVariantMap request) {
  functions::HttpsCallableOptions options;
  // The caller waits at most a minute for an answer.
  options.timeout = std::chrono::seconds(60);
  const functions::HttpsCallable callable = client->httpsCallable(name, options);
  co_return co_await callable.call(std::move(request));
}

// Covers the forms in which nothing can arrive: a missing key gives an invalid QVariant, and a
// null may be a typed null value or a nullptr.
bool isAbsent(const QVariant& value) {
  return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

// Does not return, so the readers may use the value right after their type check.
[[noreturn]] void wrongAnswer(const QString& callable, const QString& key, const char* expected) {
  throw core::TypeError(
      QStringLiteral("The answer of %1 has no %2 under \"%3\".").arg(callable, QLatin1String(expected), key));
}

// The type is compared before converting because QVariant converts freely: a number 7 would
// otherwise become the text "7". A missing key gives an invalid value and fails the same check.
QString requiredText(const QVariantMap& answer, const QString& callable, const QString& key) {
  const QVariant value = answer.value(key);
  if (value.typeId() != QMetaType::QString) wrongAnswer(callable, key, "text");
  return value.toString();
}

// Strict for the same reason: toBool would turn the number 1 or the text "yes" into true.
bool requiredFlag(const QVariantMap& answer, const QString& callable, const QString& key) {
  const QVariant value = answer.value(key);
  if (value.typeId() != QMetaType::Bool) wrongAnswer(callable, key, "true or false");
  return value.toBool();
}

// Forgives absence but not a wrong type, since a value that is present goes through requiredText.
std::optional<QString> optionalText(const QVariantMap& answer, const QString& callable, const QString& key) {
  const QVariant value = answer.value(key);
  if (isAbsent(value)) return std::nullopt;
  return requiredText(answer, callable, key);
}

// Absent or null reads as false.
bool optionalFlag(const QVariantMap& answer, const QString& callable, const QString& key) {
  // A flag that is present must still be a real boolean; the text "yes" throws.
  if (isAbsent(answer.value(key))) return false;
  return requiredFlag(answer, callable, key);
}

const QString kTeamId = QStringLiteral("teamId");
const QString kCode = QStringLiteral("code");
const QString kEmail = QStringLiteral("email");

}  // namespace

// The callable's name stays in a local because it is needed twice: for the call and, after the
// answer, for the error message. The sport travels as its enumerator's name, such as
// "fieldHockey".
Task<QString> TeamFunctionsRepository::createTeam(QString name, TeamSport sport, std::optional<QString> seasonName,
                                                  std::optional<QString> orgId) const {
  const QString callable = QStringLiteral("createTeam");
  QVariantMap request{{QStringLiteral("name"), name}, {QStringLiteral("sport"), core::enumName(sport)}};
  if (seasonName) request.insert(QStringLiteral("seasonName"), *seasonName);
  if (orgId) request.insert(QStringLiteral("orgId"), *orgId);
  const QVariantMap answer = co_await invoke(m_functions, callable, std::move(request));
  co_return requiredText(answer, callable, kTeamId);
}

Task<InviteInfo> TeamFunctionsRepository::getInviteInfo(QString code) const {
  const QString callable = QStringLiteral("getInviteInfo");
  QVariantMap request{{kCode, code}};
  const QVariantMap answer = co_await invoke(m_functions, callable, std::move(request));
  InviteInfo info;
  // Required for team and league codes alike, so an answer without it is an error and does not
  // pass as an invalid code.
  info.valid = requiredFlag(answer, callable, QStringLiteral("valid"));
  // This has to be decided before the team fields are read: they are required below and would
  // throw for a league answer that lacks them.
  if (optionalFlag(answer, callable, QStringLiteral("leagueTeamCode"))) {
    info.leagueName = requiredText(answer, callable, QStringLiteral("orgName"));
    // Role, sport and team name stay empty here; leagueName being set is what tells the two kinds
    // apart.
    co_return info;
  }
  info.accentHex = optionalText(answer, callable, QStringLiteral("accentHex"));
  info.invitedEmail = optionalText(answer, callable, QStringLiteral("invitedEmail"));
  // Role and sport are kept as the text received, so a name the app's enums lack does not fail
  // here.
  info.role = requiredText(answer, callable, QStringLiteral("role"));
  info.sport = requiredText(answer, callable, QStringLiteral("sport"));
  info.teamName = requiredText(answer, callable, QStringLiteral("teamName"));
  co_return info;
}

Task<QString> TeamFunctionsRepository::createInvite(QString teamId, TeamRole role, std::optional<QString> email) const {
  const QString callable = QStringLiteral("createInvite");
  QVariantMap request{{kTeamId, teamId}, {QStringLiteral("role"), core::enumName(role)}};
  if (email) request.insert(kEmail, *email);
  const QVariantMap answer = co_await invoke(m_functions, callable, std::move(request));
  co_return requiredText(answer, callable, kCode);
}

Task<JoinResult> TeamFunctionsRepository::redeemInvite(QString code) const {
  const QString callable = QStringLiteral("redeemInvite");
  QVariantMap request{{kCode, code}};
  const QVariantMap answer = co_await invoke(m_functions, callable, std::move(request));
  JoinResult result;
  // A missing flag means a fresh join, but the team's id is required in either case.
  result.alreadyMember = optionalFlag(answer, callable, QStringLiteral("alreadyMember"));
  result.teamId = requiredText(answer, callable, kTeamId);
  co_return result;
}

// The answer is dropped unchecked: completing without an exception is the whole result. The other
// methods returning Task<> work the same way.
Task<> TeamFunctionsRepository::revokeTeamInvite(QString teamId, QString code) const {
  QVariantMap request{{kTeamId, teamId}, {kCode, code}};
  const QString callable = QStringLiteral("revokeTeamInvite");
  co_await invoke(m_functions, callable, std::move(request));
}

Task<> TeamFunctionsRepository::resendTeamInvite(QString teamId, QString code, std::optional<QString> email) const {
  QVariantMap request{{kTeamId, teamId}, {kCode, code}};
  if (email) request.insert(kEmail, *email);
  const QString callable = QStringLiteral("resendTeamInvite");
  co_await invoke(m_functions, callable, std::move(request));
}

Task<> TeamFunctionsRepository::removeMember(QString teamId, QString uid) const {
  QVariantMap request{{kTeamId, teamId}, {QStringLiteral("uid"), uid}};
  const QString callable = QStringLiteral("removeMember");
  co_await invoke(m_functions, callable, std::move(request));
}

Task<> TeamFunctionsRepository::reportMember(QString teamId, QString uid) const {
  QVariantMap request{{kTeamId, teamId}, {QStringLiteral("uid"), uid}};
  const QString callable = QStringLiteral("reportMember");
  co_await invoke(m_functions, callable, std::move(request));
}

Task<> TeamFunctionsRepository::promoteToManager(QString teamId, QString uid, TeamRole role) const {
  QVariantMap request{{kTeamId, teamId}, {QStringLiteral("uid"), uid}, {QStringLiteral("role"), core::enumName(role)}};
  const QString callable = QStringLiteral("promoteToManager");
  co_await invoke(m_functions, callable, std::move(request));
}

Task<> TeamFunctionsRepository::leaveTeam(QString teamId) const {
  QVariantMap request{{kTeamId, teamId}};
  const QString callable = QStringLiteral("leaveTeam");
  co_await invoke(m_functions, callable, std::move(request));
}

Task<> TeamFunctionsRepository::deleteTeam(QString teamId) const {
  QVariantMap request{{kTeamId, teamId}};
  const QString callable = QStringLiteral("deleteTeam");
  co_await invoke(m_functions, callable, std::move(request));
}

Task<QString> TeamFunctionsRepository::uploadTeamPhoto(QString teamId, QByteArray imageBytes) const {
  const QString callable = QStringLiteral("uploadTeamPhoto");
  // Base64 makes text of the bytes so that they fit in the map, at four characters for every three
  // bytes. The content type is fixed and not derived from the bytes, so callers must pass a JPEG.
  QVariantMap request{{kTeamId, teamId},
                      {QStringLiteral("imageBase64"), QString::fromLatin1(imageBytes.toBase64())},
                      {QStringLiteral("contentType"), QStringLiteral("image/jpeg")}};
  const QVariantMap answer = co_await invoke(m_functions, callable, std::move(request));
  co_return requiredText(answer, callable, QStringLiteral("photoUrl"));
}

Task<> TeamFunctionsRepository::changeTeamSport(QString teamId, TeamSport sport) const {
  QVariantMap request{{kTeamId, teamId}, {QStringLiteral("sport"), core::enumName(sport)}};
  const QString callable = QStringLiteral("changeTeamSport");
  co_await invoke(m_functions, callable, std::move(request));
}

Task<QString> TeamFunctionsRepository::startTeamSeason(QString teamId, QString name,
                                                       std::optional<QString> carryFrom) const {
  QVariantMap request{{kTeamId, teamId}, {QStringLiteral("name"), name}};
  // Without carryFrom the key is left out, so the request names no season to take a roster from.
  if (carryFrom) request.insert(QStringLiteral("carryFrom"), *carryFrom);
  const QString callable = QStringLiteral("startTeamSeason");
  const QVariantMap answer = co_await invoke(m_functions, callable, std::move(request));
  co_return requiredText(answer, callable, QStringLiteral("seasonId"));
}

}  // namespace qv::teams
