/*
 * Keeps a map from token to receiver and routes messages through it, while an optional uplink is
 * told as tokens come and go. send checks the token, stamps the message and passes it to deliver,
 * which finds the receiver only when the event loop runs. The map holds bare pointers, so a
 * receiver has to be detached before it is destroyed.
 */
#include "platform/messaging/push_gateway.h"

#include <QTimer>
#include <QUuid>
#include <map>

#include "platform/messaging/messaging_error.h"

namespace qv::platform::messaging {

struct PushGateway::State {
  std::map<QString, PushReceiver*> receivers;
  PushUplink* uplink = nullptr;
};

PushGateway::PushGateway() : m_state(std::make_shared<State>()) {}
PushGateway::~PushGateway() = default;

PushGateway& PushGateway::instance() {
  static PushGateway gateway;
  return gateway;
}

void PushGateway::attach(const QString& token, PushReceiver* receiver) {
  // Attaching a token again replaces its receiver, and the uplink is told again as well.
  m_state->receivers[token] = receiver;
  if (m_state->uplink) m_state->uplink->attached(token);
}

void PushGateway::detach(const QString& token) {
  // Detaching an unknown token does nothing: erase returns 0 and the uplink hears nothing.
  if (m_state->receivers.erase(token) > 0 && m_state->uplink) m_state->uplink->detached(token);
}

void PushGateway::setUplink(PushUplink* uplink) {
  m_state->uplink = uplink;
  if (!uplink) return;
  for (const auto& [token, receiver] : m_state->receivers) uplink->attached(token);
}

bool PushGateway::isRegistered(const QString& token) const { return m_state->receivers.count(token) > 0; }

QString PushGateway::send(const QString& token, PushMessage message) {
  if (token.isEmpty()) throw MessagingError("invalid-argument", "A push needs a registration token");
  if (!isRegistered(token)) {
    throw MessagingError("registration-token-not-registered", "No installation holds that registration token");
  }
  message.messageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  message.sentTime = QDateTime::currentDateTime();
  deliver(token, message);
  return message.messageId;
}

void PushGateway::deliver(const QString& token, const PushMessage& message) {
  // Looked up again on delivery: the installation may have let the token go
  // (or closed) in the meantime, and then the push is dropped.
  std::weak_ptr<State> weak = m_state;
  // The lambda holds the state weakly, so the timer does not keep it alive once the gateway is
  // destroyed.
  QTimer::singleShot(0, [weak, token, message] {
    const auto state = weak.lock();
    if (!state) return;
    const auto it = state->receivers.find(token);
    if (it != state->receivers.end()) it->second->receive(message);
  });
}

}  // namespace qv::platform::messaging
