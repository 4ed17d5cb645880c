#pragma once

#include <QString>
#include <optional>

#include "platform/messaging/messaging_client.h"

namespace qv::platform::messaging {

// A scriptable client for testing the app's push handling: set the
// permission and the token, push events into the streams by hand, make calls
// fail, and count the calls.
class FakeMessagingClient final : public MessagingClient {
 public:
  async::Task<AuthorizationStatus> getNotificationSettings() override;
  async::Task<AuthorizationStatus> requestPermission() override;
  async::Task<QString> getToken() override;
  async::Task<> deleteToken() override;
  async::Stream<QString> onTokenRefresh() const override { return m_tokenRefresh.stream(); }
  async::Stream<PushMessage> onMessage() const override { return m_foreground.stream(); }
  async::Stream<PushMessage> onMessageOpenedApp() const override { return m_opened.stream(); }
  async::Task<std::optional<PushMessage>> getInitialMessage() override;
  void onBackgroundMessage(BackgroundHandler handler) override { backgroundHandler = std::move(handler); }

  void refreshToken(const QString& newToken);
  void deliverInFront(const PushMessage& message) { m_foreground.add(message); }
  void openNotification(const PushMessage& message) { m_opened.add(message); }

  AuthorizationStatus status = AuthorizationStatus::notDetermined;
  AuthorizationStatus answerToRequest = AuthorizationStatus::authorized;  // becomes status on a request
  QString token = "fake-token";
  std::optional<QString> failure;  // makes every task fail with MessagingError "unavailable"
  std::optional<PushMessage> initialMessage;
  BackgroundHandler backgroundHandler;
  int permissionRequests = 0;
  int tokenRequests = 0;
  int tokenDeletes = 0;

 private:
  void failIfAsked() const;
  async::StreamController<QString> m_tokenRefresh;
  async::StreamController<PushMessage> m_foreground;
  async::StreamController<PushMessage> m_opened;
};

}  // namespace qv::platform::messaging
