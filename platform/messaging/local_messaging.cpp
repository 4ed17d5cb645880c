/*
 * Keeps one installation's push token and permission answer, in memory and in a JSON state file,
 * and registers the token with the push gateway. The constructor restores the saved state and
 * attaches at once if a token exists; otherwise the first getToken issues one. Pushes come in
 * through receive and go out on the foreground stream. A change of token or permission is followed
 * by save, so the file keeps up with memory.
 */
#include "platform/messaging/local_messaging.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtDebug>

#include "platform/device/app_directories.h"
#include "platform/device/secure_random.h"
#include "platform/messaging/permission_dialog.h"

namespace qv::platform::messaging {
namespace {

// These names are stored in the state file; renaming one makes load reject files that hold the old
// name.
const char* statusName(AuthorizationStatus status) {
  switch (status) {
    case AuthorizationStatus::notDetermined: return "notDetermined";
    case AuthorizationStatus::denied: return "denied";
    case AuthorizationStatus::authorized: return "authorized";
    case AuthorizationStatus::provisional: return "provisional";
  }
  return "notDetermined";
}

// Searches statusName's own output, so both directions share one set of names. A new status must
// also join this list, or a saved one will not load.
std::optional<AuthorizationStatus> statusFromName(const QString& name) {
  for (auto status : {AuthorizationStatus::notDetermined, AuthorizationStatus::denied, AuthorizationStatus::authorized,
                      AuthorizationStatus::provisional}) {
    if (name == statusName(status)) return status;
  }
  return std::nullopt;
}

}  // namespace

LocalMessaging::LocalMessaging(QString stateFile, PermissionPrompt prompt, PushGateway& gateway,
                               std::optional<PushMessage> launchMessage)
    : m_stateFile(std::move(stateFile)),
      m_prompt(std::move(prompt)),
      m_gateway(gateway),
      m_launchMessage(std::move(launchMessage)) {
  // Must run before the check below, which attaches only a token restored from the file.
  load();
  if (!m_token.isEmpty()) m_gateway.attach(m_token, this);
}

LocalMessaging::~LocalMessaging() {
  // The saved token stays in the file, so the next run can attach with it again.
  if (!m_token.isEmpty()) m_gateway.detach(m_token);
}

LocalMessaging& LocalMessaging::shared() {
  static LocalMessaging messaging(QDir(device::dataFolder()).filePath("messaging.json"), askNotificationPermission);
  return messaging;
}

async::Task<AuthorizationStatus> LocalMessaging::getNotificationSettings() {
  co_return AuthorizationStatus(m_authorization);
}

async::Task<AuthorizationStatus> LocalMessaging::requestPermission() {
  // A refusal is recorded as denied and counts as an answer, so it is not asked again either.
  if (m_authorization == AuthorizationStatus::notDetermined) {
    const bool allowed = co_await m_prompt();
    m_authorization = allowed ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
    save();
  }
  co_return AuthorizationStatus(m_authorization);
}

async::Task<QString> LocalMessaging::getToken() {
  if (m_token.isEmpty()) issueToken();
  co_return QString(m_token);
}

async::Task<> LocalMessaging::deleteToken() {
  if (m_token.isEmpty()) co_return;
  // Detach needs the old token, so it comes before the clear. Saving the empty token keeps a later
  // run from restoring the deleted one.
  m_gateway.detach(m_token);
  m_token.clear();
  save();
}

QString LocalMessaging::refreshToken() {
  if (!m_token.isEmpty()) m_gateway.detach(m_token);
  return issueToken();
}

// Attaches and saves before announcing, so a listener hears of a token that can already receive.
// The local copy keeps the returned value fixed even if a listener replaces m_token meanwhile.
QString LocalMessaging::issueToken() {
  m_token = device::secureRandomToken(32);
  m_gateway.attach(m_token, this);
  save();
  const QString issued = m_token;
  m_tokenRefresh.add(issued);
  return issued;
}

async::Task<std::optional<PushMessage>> LocalMessaging::getInitialMessage() {
  co_return std::exchange(m_launchMessage, std::nullopt);
}

void LocalMessaging::openNotification(const PushMessage& message) { m_opened.add(message); }

void LocalMessaging::receive(const PushMessage& message) { m_foreground.add(message); }

void LocalMessaging::load() {
  if (m_stateFile.isEmpty()) return;
  QFile file(m_stateFile);
  if (!file.exists()) return;
  const QJsonDocument document =
      file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
  const QJsonObject state = document.object();
  const auto status = statusFromName(state.value("authorization").toString());
  // Both fields are checked before either is assigned, so a half-valid file changes nothing. An
  // empty token string passes: it is what deleteToken leaves behind.
  if (!document.isObject() || !status || !state.value("token").isString()) {
    // Only a token and a permission answer live here: starting afresh costs
    // a new token and one more question, and loses nothing else.
    qWarning().noquote() << "Messaging state" << m_stateFile << "is unreadable; starting with a new installation";
    return;
  }
  m_authorization = *status;
  m_token = state.value("token").toString();
}

void LocalMessaging::save() const {
  if (m_stateFile.isEmpty()) return;
  const QJsonObject state{{"token", m_token}, {"authorization", statusName(m_authorization)}};
  QSaveFile file(m_stateFile);
  const QByteArray content = QJsonDocument(state).toJson(QJsonDocument::Compact);
  // The steps stop at the first failure. Permissions are narrowed before the token is written, and
  // QSaveFile replaces the old file only on commit, so a failed write leaves the previous state in
  // place.
  const bool saved = file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                     file.write(content) == content.size() && file.commit();
  // The running installation keeps working from memory; the next run starts
  // with a new token, which the app registers again.
  if (!saved) qWarning().noquote() << "Could not save the messaging state" << m_stateFile << ":" << file.errorString();
}

}  // namespace qv::platform::messaging
