#pragma once

#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/async/clock.h"

namespace qv::platform::messaging {
class PushGateway;
struct PushMessage;
}  // namespace qv::platform::messaging
namespace qv::platform::sqlite {
class Connection;
}

namespace qv::platform::remote {

class ClientConnection;

// The server's push service for apps that hold a connection: an app
// registers its installation's token as its signed-in user, and a push the
// backend sends to that token goes down every connection holding it (a push
// while none does is dropped, as for a device that is off). A token belongs
// to the user who registered it first, until it is let go or expires, and
// stays known to the gateway across restarts (kept in a file of the data
// folder), so a device that is merely offline keeps its place in users'
// fcmTokens. A token no connection holds and its user has not registered
// for `lifetime` expires (an app registers its token after every sign-in
// and reconnection): the gateway forgets it, so the backend drops it from
// fcmTokens, and the next user to register it takes it. A live token stays
// its user's: tokens are no secret (users/{uid} lists them to team mates).
class PushRelay {
 public:
  PushRelay(const QString& file, messaging::PushGateway& gateway, async::Clock& clock, std::chrono::hours lifetime);
  ~PushRelay();
  PushRelay(const PushRelay&) = delete;
  PushRelay& operator=(const PushRelay&) = delete;

  // Throws RemoteError "permission-denied" for a token another user holds.
  void registerToken(const QString& token, const QString& uid, ClientConnection* connection);
  // By the user who holds it, or on the connection that registered it (an
  // app lets its token go after signing out); throws "permission-denied" for
  // anyone else. An unknown token is let go already.
  void unregisterToken(const QString& token, const std::optional<QString>& uid, ClientConnection* connection);
  void connectionClosed(ClientConnection* connection);
  std::optional<QString> holderOf(const QString& token) const;

 private:
  class Receiver;

  // Lets go of the expired tokens; the ones a connection holds are renewed.
  void expireOld();
  void forget(const QString& token);
  void attach(const QString& token);
  void forward(const QString& token, const messaging::PushMessage& message);

  std::unique_ptr<sqlite::Connection> m_db;
  messaging::PushGateway& m_gateway;
  async::Clock& m_clock;
  std::chrono::hours m_lifetime;
  std::map<QString, std::unique_ptr<Receiver>> m_receivers;
  std::map<QString, std::set<ClientConnection*>> m_connections;  // by token
};

}  // namespace qv::platform::remote
