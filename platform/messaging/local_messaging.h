#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/async/stream.h"
#include "platform/messaging/messaging_client.h"
#include "platform/messaging/push_gateway.h"

namespace qv::platform::messaging {

// The messaging client of this machine: one installation attached to a push
// gateway. Its token (cryptographically random) and the user's permission
// answer are kept in an owner-only state file, so they last across runs.
// The app runs in front whenever it runs, so every push arrives on
// onMessage.
class LocalMessaging final : public MessagingClient, private PushReceiver {
 public:
  // Asks the user whether the app may notify; true when allowed.
  using PermissionPrompt = std::function<async::Task<bool>()>;

  // An empty stateFile keeps the state in memory only.
  LocalMessaging(QString stateFile, PermissionPrompt prompt, PushGateway& gateway = PushGateway::instance(),
                 std::optional<PushMessage> launchMessage = std::nullopt);
  ~LocalMessaging() override;

  // The process's client over messaging.json in the data folder, asking
  // with a dialog; created on first use.
  static LocalMessaging& shared();

  async::Task<AuthorizationStatus> getNotificationSettings() override;
  async::Task<AuthorizationStatus> requestPermission() override;
  async::Task<QString> getToken() override;
  async::Task<> deleteToken() override;
  async::Stream<QString> onTokenRefresh() const override { return m_tokenRefresh.stream(); }
  async::Stream<PushMessage> onMessage() const override { return m_foreground.stream(); }
  async::Stream<PushMessage> onMessageOpenedApp() const override { return m_opened.stream(); }
  async::Task<std::optional<PushMessage>> getInitialMessage() override;
  void onBackgroundMessage(BackgroundHandler handler) override { m_backgroundHandler = std::move(handler); }
  bool hasBackgroundHandler() const { return static_cast<bool>(m_backgroundHandler); }

  // Replaces the token with a new one, as the push service does from time
  // to time: the old token stops receiving and onTokenRefresh announces the
  // new one. Returns the new token.
  QString refreshToken();
  // The user opened a notification of this message.
  void openNotification(const PushMessage& message);

 private:
  void receive(const PushMessage& message) override;
  QString issueToken();
  void load();
  void save() const;

  QString m_stateFile;
  PermissionPrompt m_prompt;
  PushGateway& m_gateway;
  std::optional<PushMessage> m_launchMessage;
  AuthorizationStatus m_authorization = AuthorizationStatus::notDetermined;
  QString m_token;
  BackgroundHandler m_backgroundHandler;
  async::StreamController<QString> m_tokenRefresh;
  async::StreamController<PushMessage> m_foreground;
  async::StreamController<PushMessage> m_opened;
};

}  // namespace qv::platform::messaging
