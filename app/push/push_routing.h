#pragma once

#include <QString>
#include <optional>

#include "platform/messaging/push_message.h"

namespace qv::platform::router {
class Router;
}

namespace qv::app {

// The text of a message received in front: the notification's title and
// body that are present and not empty, joined by ": "; empty when neither is.
QString foregroundMessageText(const platform::messaging::PushMessage& message);

// The page a message is about: "/messages/<conversationId>" for a direct
// message, else the team's tab for its type ("/hq" for any other type).
// None when the id it needs is missing or does not look like a document id
// (letters, digits, "_" and "-"), so a message can never name another kind
// of location.
std::optional<QString> notificationLocationFor(const platform::messaging::PushMessage& message);

// Goes to the message's page, replacing the current location; nothing while
// there is no router or no page for the message. The redirect still applies.
void routeNotificationTap(platform::router::Router* router, const platform::messaging::PushMessage& message);

}  // namespace qv::app
