/*
 * Bridges the local gateway and a server channel in both directions. Tokens attached to the
 * gateway arrive here as uplink calls, are remembered in m_tokens and go out as spawned register
 * or unregister requests; pushes arriving on the channel are decoded and given to the gateway's
 * deliver. Construction hooks into both sides and destruction unhooks from both, so the channel
 * and the gateway must outlive this object.
 */
#include "platform/messaging/remote_push.h"

#include <QLoggingCategory>

#include "platform/remote/protocol/channel.h"
#include "platform/remote/protocol/push_delivery.h"

namespace qv::platform::messaging {

namespace {

Q_LOGGING_CATEGORY(lcRemotePush, "qv.messaging.remote")

// Registration is a background step: its failures are logged, never shown.
async::Task<> exchange(remote::Channel* channel, std::weak_ptr<bool> alive, QString op, QString token) {
  QCborMap body;
  body.insert(QStringLiteral("token"), token);
  try {
    co_await channel->call(op, std::move(body), remote::Credentials::Caller);
  } catch (const remote::RemoteError& error) {
    // The weak flag expires when the RemotePush is destroyed, and a request that fails after that
    // ends without a log entry.
    if (alive.expired()) co_return;
    // Signed out or offline: registerAll tries again after the next sign-in
    // or reconnection.
    const bool expected =
        error.code() == QStringLiteral("unauthenticated") || error.code() == QStringLiteral("unavailable");
    if (expected) {
      qCInfo(lcRemotePush).noquote() << op << "waits:" << error.code();
    } else {
      qCWarning(lcRemotePush).noquote() << op << "refused:" << error.code() << error.message();
    }
  }
}

}  // namespace

RemotePush::RemotePush(remote::Channel& channel, PushGateway& gateway)
    : m_channel(channel), m_gateway(gateway), m_alive(std::make_shared<bool>(true)) {
  m_channel.setPushHandler([this](const QCborMap& body) {
    try {
      const remote::PushDelivery delivery = remote::decodePushDelivery(body);
      m_gateway.deliver(delivery.token, delivery.message);
    } catch (const remote::RemoteError& error) {
      qCWarning(lcRemotePush) << "dropped a push from the server:" << error.what();
    }
  });
  // The gateway calls attached for each token it already holds before this returns, so those
  // registrations start during construction.
  m_gateway.setUplink(this);
}

RemotePush::~RemotePush() {
  m_alive.reset();
  m_gateway.setUplink(nullptr);
  m_channel.setPushHandler({});
}

void RemotePush::registerAll() {
  for (const QString& token : std::as_const(m_tokens)) send("push.register", token);
}

void RemotePush::attached(const QString& token) {
  m_tokens.insert(token);
  send("push.register", token);
}

void RemotePush::detached(const QString& token) {
  // Taken out of the set before sending, so a later registerAll does not register the token again.
  m_tokens.remove(token);
  send("push.unregister", token);
}

void RemotePush::send(const char* op, const QString& token) {
  async::spawn(exchange(&m_channel, m_alive, QString::fromLatin1(op), token), QStringLiteral("push registration"));
}

}  // namespace qv::platform::messaging
