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

const char* statusName(AuthorizationStatus status) {
  switch (status) {
    case AuthorizationStatus::notDetermined: return "notDetermined";
    case AuthorizationStatus::denied: return "denied";
    case AuthorizationStatus::authorized: return "authorized";
    case AuthorizationStatus::provisional: return "provisional";
  }
  return "notDetermined";
}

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
    : stateFile_(std::move(stateFile)),
      prompt_(std::move(prompt)),
      gateway_(gateway),
      launchMessage_(std::move(launchMessage)) {
  load();
  if (!token_.isEmpty()) gateway_.attach(token_, this);
}

LocalMessaging::~LocalMessaging() {
  if (!token_.isEmpty()) gateway_.detach(token_);
}

LocalMessaging& LocalMessaging::shared() {
  static LocalMessaging messaging(QDir(device::dataFolder()).filePath("messaging.json"), askNotificationPermission);
  return messaging;
}

async::Task<AuthorizationStatus> LocalMessaging::getNotificationSettings() { co_return AuthorizationStatus(authorization_); }

async::Task<AuthorizationStatus> LocalMessaging::requestPermission() {
  if (authorization_ == AuthorizationStatus::notDetermined) {
    const bool allowed = co_await prompt_();
    authorization_ = allowed ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
    save();
  }
  co_return AuthorizationStatus(authorization_);
}

async::Task<QString> LocalMessaging::getToken() {
  if (token_.isEmpty()) issueToken();
  co_return QString(token_);
}

async::Task<> LocalMessaging::deleteToken() {
  if (token_.isEmpty()) co_return;
  gateway_.detach(token_);
  token_.clear();
  save();
}

QString LocalMessaging::refreshToken() {
  if (!token_.isEmpty()) gateway_.detach(token_);
  return issueToken();
}

QString LocalMessaging::issueToken() {
  token_ = device::secureRandomToken(32);
  gateway_.attach(token_, this);
  save();
  const QString issued = token_;
  tokenRefresh_.add(issued);
  return issued;
}

async::Task<std::optional<PushMessage>> LocalMessaging::getInitialMessage() {
  co_return std::exchange(launchMessage_, std::nullopt);
}

void LocalMessaging::openNotification(const PushMessage& message) { opened_.add(message); }

void LocalMessaging::receive(const PushMessage& message) { foreground_.add(message); }

void LocalMessaging::load() {
  if (stateFile_.isEmpty()) return;
  QFile file(stateFile_);
  if (!file.exists()) return;
  const QJsonDocument document = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
  const QJsonObject state = document.object();
  const auto status = statusFromName(state.value("authorization").toString());
  if (!document.isObject() || !status || !state.value("token").isString()) {
    // Only a token and a permission answer live here: starting afresh costs
    // a new token and one more question, and loses nothing else.
    qWarning().noquote() << "Messaging state" << stateFile_ << "is unreadable; starting with a new installation";
    return;
  }
  authorization_ = *status;
  token_ = state.value("token").toString();
}

void LocalMessaging::save() const {
  if (stateFile_.isEmpty()) return;
  const QJsonObject state{{"token", token_}, {"authorization", statusName(authorization_)}};
  QSaveFile file(stateFile_);
  const QByteArray content = QJsonDocument(state).toJson(QJsonDocument::Compact);
  const bool saved = file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                     file.write(content) == content.size() && file.commit();
  // The running installation keeps working from memory; the next run starts
  // with a new token, which the app registers again.
  if (!saved) qWarning().noquote() << "Could not save the messaging state" << stateFile_ << ":" << file.errorString();
}

}  // namespace qv::platform::messaging
