#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/async/stream.h"
#include "platform/async/task.h"
#include "platform/messaging/push_message.h"

namespace qv::platform::messaging {

// What the app asks of the push messaging client.
class MessagingClient {
 public:
  using BackgroundHandler = std::function<async::Task<>(PushMessage)>;

  virtual ~MessagingClient() = default;

  virtual async::Task<AuthorizationStatus> getNotificationSettings() = 0;
  // Asks the user once; later calls answer the recorded choice.
  virtual async::Task<AuthorizationStatus> requestPermission() = 0;

  // This installation's token, created on first use.
  virtual async::Task<QString> getToken() = 0;
  // Lets the token go: pushes to it fail from now on; the next getToken
  // creates a new one.
  virtual async::Task<> deleteToken() = 0;
  // Every new token of this installation.
  virtual async::Stream<QString> onTokenRefresh() const = 0;

  // Messages received while the app runs in front.
  virtual async::Stream<PushMessage> onMessage() const = 0;
  // Messages whose notification the user opened while the app was running.
  virtual async::Stream<PushMessage> onMessageOpenedApp() const = 0;
  // The message whose notification launched the app, answered once.
  virtual async::Task<std::optional<PushMessage>> getInitialMessage() = 0;
  virtual void onBackgroundMessage(BackgroundHandler handler) = 0;
};

}  // namespace qv::platform::messaging
