#pragma once

#include <QSet>
#include <QString>
#include <memory>

#include "platform/messaging/push_gateway.h"

namespace qv::platform::remote {
class Channel;
}

namespace qv::platform::messaging {

// An app's push service when its backend runs on a server: the tokens this
// process's installations attach are registered with the server over the
// connection, as the signed-in user, and the pushes the server sends down it
// reach them through the gateway. Registration needs a signed-in user; call
// registerAll after every sign-in and reconnection (the server forgets which
// connection holds a token when the connection ends).
class RemotePush final : public PushUplink {
 public:
  RemotePush(remote::Channel& channel, PushGateway& gateway);
  ~RemotePush() override;
  RemotePush(const RemotePush&) = delete;
  RemotePush& operator=(const RemotePush&) = delete;

  void registerAll();

 private:
  void attached(const QString& token) override;
  void detached(const QString& token) override;
  void send(const char* op, const QString& token);

  remote::Channel& m_channel;
  PushGateway& m_gateway;
  QSet<QString> m_tokens;
  std::shared_ptr<bool> m_alive;
};

}  // namespace qv::platform::messaging
