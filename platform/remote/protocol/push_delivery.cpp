/*
 * Converts a PushDelivery to a flat CBOR map and back. Encoding trusts its input, while decoding
 * checks the type of each field it reads and throws RemoteError at the first misfit. The
 * notification has no key of its own: it exists on reading exactly when a title or a body does.
 */
#include "platform/remote/protocol/push_delivery.h"

#include "platform/remote/protocol/remote_error.h"

namespace qv::platform::remote {

namespace {

const QString kPushToken = QStringLiteral("token");
const QString kPushId = QStringLiteral("id");
const QString kPushTitle = QStringLiteral("title");
const QString kPushBody = QStringLiteral("body");
const QString kPushData = QStringLiteral("data");
const QString kPushSent = QStringLiteral("sent");

// Being noreturn, it lets the checks below go on without a return, as the value is known to be
// good after them.
[[noreturn]] void malformed(const char* what) {
  throw RemoteError::malformed(QStringLiteral("push %1").arg(QLatin1String(what)));
}

// Absent and wrong are kept apart: a missing key gives nullopt, another type throws, and an empty
// string counts as present.
std::optional<QString> optionalText(const QCborValue& value, const char* what) {
  if (value.isUndefined()) return std::nullopt;
  if (!value.isString()) malformed(what);
  return value.toString();
}

}  // namespace

QCborMap encodePushDelivery(const PushDelivery& delivery) {
  const messaging::PushMessage& message = delivery.message;
  QCborMap data;
  for (auto it = message.data.begin(); it != message.data.end(); ++it) data.insert(it.key(), it.value());
  QCborMap map;
  map.insert(kPushToken, delivery.token);
  map.insert(kPushId, message.messageId);
  // A notification with neither title nor body leaves no trace in the map and reads back as no
  // notification.
  if (message.notification && message.notification->title) map.insert(kPushTitle, *message.notification->title);
  if (message.notification && message.notification->body) map.insert(kPushBody, *message.notification->body);
  // Written even when empty, because decodePushDelivery refuses a map without it.
  map.insert(kPushData, data);
  map.insert(kPushSent, message.sentTime.toMSecsSinceEpoch());
  return map;
}

PushDelivery decodePushDelivery(const QCborMap& map) {
  PushDelivery delivery;
  const QCborValue token = map.value(kPushToken);
  // The token must have 1 to kMaxPushTokenLength UTF-16 units; encodePushDelivery does not check
  // this.
  if (!token.isString() || token.toString().isEmpty() || token.toString().size() > kMaxPushTokenLength)
    malformed("token");
  delivery.token = token.toString();
  messaging::PushMessage& message = delivery.message;
  // A missing id is accepted and becomes an empty string.
  message.messageId = optionalText(map.value(kPushId), "id").value_or(QString());
  const std::optional<QString> title = optionalText(map.value(kPushTitle), "title");
  const std::optional<QString> body = optionalText(map.value(kPushBody), "body");
  if (title || body) message.notification = messaging::PushNotification{title, body};
  const QCborValue data = map.value(kPushData);
  if (!data.isMap()) malformed("data");
  for (const auto& [key, value] : data.toMap()) {
    // CBOR map keys can be of any type, so the key is checked as well as the value.
    if (!key.isString() || !value.isString()) malformed("data entry");
    message.data.insert(key.toString(), value.toString());
  }
  const QCborValue sent = map.value(kPushSent);
  // Up to the end of year 9999, where times stay exact.
  if (!sent.isInteger() || sent.toInteger() < 0 || sent.toInteger() > 253402300799999) malformed("sent");
  message.sentTime = QDateTime::fromMSecsSinceEpoch(sent.toInteger());
  return delivery;
}

}  // namespace qv::platform::remote
