#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>

namespace qv::platform::messaging {

// The visible part of a push; either text may be absent.
struct PushNotification {
  std::optional<QString> title;
  std::optional<QString> body;

  bool operator==(const PushNotification&) const = default;
};

// A push message: an optional notification and a data map (keys "type",
// "teamId", "conversationId").
struct PushMessage {
  QString messageId;  // set by the gateway when it is sent
  std::optional<PushNotification> notification;
  QMap<QString, QString> data;
  QDateTime sentTime;  // set by the gateway when it is sent

  bool operator==(const PushMessage&) const = default;
};

// The messaging client's notification permission.
enum class AuthorizationStatus { notDetermined, denied, authorized, provisional };

}  // namespace qv::platform::messaging
