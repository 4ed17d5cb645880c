#pragma once

#include <QCborMap>
#include <QString>

#include "platform/messaging/push_message.h"

namespace qv::platform::remote {

// A push as the backend server sends it down an app's connection: the token
// it was sent to and the message.
struct PushDelivery {
  QString token;
  messaging::PushMessage message;
};

QCborMap encodePushDelivery(const PushDelivery& delivery);
// Throws RemoteError "invalid-argument" for a map that is not one.
PushDelivery decodePushDelivery(const QCborMap& map);

// Tokens are at most this long on the wire.
constexpr qsizetype kMaxPushTokenLength = 256;

}  // namespace qv::platform::remote
