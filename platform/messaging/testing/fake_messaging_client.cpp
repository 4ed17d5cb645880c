/*
 * Answers each messaging call from public fields that a test sets beforehand, and throws instead
 * while failure holds a message.
 */
#include "platform/messaging/testing/fake_messaging_client.h"

#include "platform/messaging/messaging_error.h"

namespace qv::platform::messaging {

void FakeMessagingClient::failIfAsked() const {
  if (failure) throw MessagingError("unavailable", *failure);
}

async::Task<AuthorizationStatus> FakeMessagingClient::getNotificationSettings() {
  failIfAsked();
  co_return AuthorizationStatus(status);
}

async::Task<AuthorizationStatus> FakeMessagingClient::requestPermission() {
  // Counted before the failure check, so attempts that fail are counted too.
  ++permissionRequests;
  failIfAsked();
  status = answerToRequest;
  co_return AuthorizationStatus(status);
}

async::Task<QString> FakeMessagingClient::getToken() {
  ++tokenRequests;
  failIfAsked();
  co_return QString(token);
}

async::Task<> FakeMessagingClient::deleteToken() {
  ++tokenDeletes;
  failIfAsked();
  co_return;
}

async::Task<std::optional<PushMessage>> FakeMessagingClient::getInitialMessage() {
  failIfAsked();
  // exchange empties the field, so the message is given once and a second call returns nullopt.
  co_return std::exchange(initialMessage, std::nullopt);
}

void FakeMessagingClient::refreshToken(const QString& newToken) {
  token = newToken;
  m_tokenRefresh.add(newToken);
}

}  // namespace qv::platform::messaging
