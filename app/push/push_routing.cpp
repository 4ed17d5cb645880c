/*
 * Turns a push message into the text shown in front and into the page that a tap on it opens. A
 * tap goes through notificationLocationFor(), which picks the id to use by the message's type,
 * checks its form and builds the path, and the router is called only when a location comes out.
 * The functions keep no state beyond constant tables, and an unusable message ends as an empty
 * text or no location.
 */
#include "app/push/push_routing.h"

#include <QRegularExpression>
#include <QStringList>

#include "app/redirect/redirect_rules.h"
#include "platform/router/router.h"

namespace qv::app {
namespace {

// Every id the app makes (generated document ids, account uids) is of this form.
bool looksLikeDocumentId(const QString& id) {
  // Without "/", "." or "?" in the set, an id such as "t1/settings" cannot add a path segment or a
  // query. The length bounds turn away an empty id and one of 129 characters.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
  return pattern.match(id).hasMatch();
}

// A missing key reads as an empty string, so it fails the pattern just as an empty id does.
std::optional<QString> idIn(const platform::messaging::PushMessage& message, const char* key) {
  const QString id = message.data.value(QLatin1String(key));
  if (!looksLikeDocumentId(id)) return std::nullopt;
  return id;
}

QString teamTabSuffix(const QString& type) {
  static const QStringList chat{"chat_message", "chat_mention", "chat_mention_digest"};
  static const QStringList polls{"poll_created", "poll_closed", "poll_reminder"};
  static const QStringList payments{"payment_request", "payment_reminder"};
  static const QStringList schedule{"event_created", "event_reminder"};
  if (chat.contains(type)) return QStringLiteral("/chat");
  if (polls.contains(type)) return QStringLiteral("/polls");
  if (payments.contains(type)) return QStringLiteral("/payments");
  if (schedule.contains(type)) return QStringLiteral("/schedule");
  return QStringLiteral("/hq");
}

}  // namespace

QString foregroundMessageText(const platform::messaging::PushMessage& message) {
  QStringList parts;
  if (message.notification) {
    for (const std::optional<QString>& part : {message.notification->title, message.notification->body}) {
      if (part && !part->isEmpty()) parts << *part;
    }
  }
  return parts.join(QStringLiteral(": "));
}

std::optional<QString> notificationLocationFor(const platform::messaging::PushMessage& message) {
  const QString type = message.data.value(QStringLiteral("type"));
  std::optional<QString> location;
  // A direct message never falls back to its team: with a teamId but no conversationId it has no
  // location.
  if (type == QLatin1String("direct_message")) {
    if (const auto conversationId = idIn(message, "conversationId"))
      location = QStringLiteral("/messages/") + *conversationId;
  } else if (const auto teamId = idIn(message, "teamId")) {
    location = QStringLiteral("/teams/") + *teamId + teamTabSuffix(type);
  }
  return safeReturnTarget(location);
}

void routeNotificationTap(platform::router::Router* router, const platform::messaging::PushMessage& message) {
  if (!router) return;
  if (const std::optional<QString> location = notificationLocationFor(message)) router->go(*location);
}

}  // namespace qv::app
