/*
 * Keeps in an SQLite table which user holds which push token, and in memory which connections hold
 * it. Registering writes the row and, for a new token, attaches a receiver to the gateway;
 * messages come back through that receiver to forward(), which sends them down the token's
 * connections. Rows outlive the process but connections do not, so a restart attaches the
 * receivers again from the table, while m_connections fills as apps register. Expiry runs at
 * startup and at the start of a registration, not on a timer.
 */
#include "platform/remote/push_relay.h"

#include <vector>

#include "platform/auth/account_conversions.h"
#include "platform/messaging/push_gateway.h"
#include "platform/remote/client_connection.h"
#include "platform/remote/protocol/push_delivery.h"
#include "platform/remote/protocol/remote_error.h"
#include "platform/sqlite/sqlite.h"

namespace qv::platform::remote {

namespace {

RemoteError heldByAnother() {
  return RemoteError(kRemoteDomain, QStringLiteral("permission-denied"),
                     QStringLiteral("That push token belongs to another account."));
}

}  // namespace

// Remembers the token for a gateway callback that brings just the message. The gateway is handed a
// raw pointer to it, so it must be detached before it is destroyed.
class PushRelay::Receiver final : public messaging::PushReceiver {
 public:
  Receiver(PushRelay& relay, QString token) : m_relay(relay), m_token(std::move(token)) {}
  void receive(const messaging::PushMessage& message) override { m_relay.forward(m_token, message); }

 private:
  PushRelay& m_relay;
  QString m_token;
};

PushRelay::PushRelay(const QString& file, messaging::PushGateway& gateway, async::Clock& clock,
                     std::chrono::hours lifetime)
    : m_db(std::make_unique<sqlite::Connection>(file)), m_gateway(gateway), m_clock(clock), m_lifetime(lifetime) {
  // `at`: when its user last registered it.
  m_db->exec(
      "CREATE TABLE IF NOT EXISTS push_tokens (token TEXT PRIMARY KEY, uid TEXT NOT NULL, at INTEGER NOT NULL) "
      "WITHOUT ROWID");
  m_db->exec("CREATE INDEX IF NOT EXISTS push_tokens_at ON push_tokens (at)");
  // Expired rows go before the rest are attached, so a lapsed token is not announced to the
  // gateway again. No connection can hold a token yet, so nothing is renewed here, unlike in
  // expireOld().
  sqlite::Statement expired(*m_db, "DELETE FROM push_tokens WHERE at < ?1");
  expired.bind(1, auth::msSinceEpoch(m_clock.now() - m_lifetime));
  expired.run();
  sqlite::Statement all(*m_db, "SELECT token FROM push_tokens");
  while (all.step()) attach(all.text(0));
}

PushRelay::~PushRelay() {
  for (const auto& [token, receiver] : m_receivers) m_gateway.detach(token);
}

std::optional<QString> PushRelay::holderOf(const QString& token) const {
  sqlite::Statement find(*m_db, "SELECT uid FROM push_tokens WHERE token = ?1", sqlite::Statement::Lifetime::Cached);
  sqlite::StatementUse use(find);
  find.bind(1, token);
  if (!find.step()) return std::nullopt;
  return find.text(0);
}

void PushRelay::registerToken(const QString& token, const QString& uid, ClientConnection* connection) {
  // Comes first so that a lapsed token has no holder any more and this same call can give it to
  // another user.
  expireOld();
  const std::optional<QString> holder = holderOf(token);
  if (holder && *holder != uid) throw heldByAnother();
  // On a conflict only `at` changes; `uid` may stay, as the check above found it equal.
  sqlite::Statement upsert(*m_db,
                           "INSERT INTO push_tokens (token, uid, at) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (token) DO UPDATE SET at = excluded.at");
  upsert.bind(1, token).bind(2, uid).bind(3, auth::msSinceEpoch(m_clock.now()));
  upsert.run();
  if (!holder) attach(token);
  m_connections[token].insert(connection);
}

void PushRelay::expireOld() {
  const qint64 now = auth::msSinceEpoch(m_clock.now());
  // Collected first, so the SELECT is finished before the rows it reads are changed or deleted.
  std::vector<QString> expired;
  {
    sqlite::Statement old(*m_db, "SELECT token FROM push_tokens WHERE at < ?1");
    old.bind(1, auth::msSinceEpoch(m_clock.now() - m_lifetime));
    while (old.step()) expired.push_back(old.text(0));
  }
  for (const QString& token : expired) {
    if (m_connections.contains(token)) {
      sqlite::Statement renew(*m_db, "UPDATE push_tokens SET at = ?2 WHERE token = ?1");
      renew.bind(1, token).bind(2, now);
      renew.run();
    } else {
      forget(token);
    }
  }
}

void PushRelay::unregisterToken(const QString& token, const std::optional<QString>& uid, ClientConnection* connection) {
  const std::optional<QString> holder = holderOf(token);
  if (!holder) return;
  const auto holding = m_connections.find(token);
  const bool onItsConnection = holding != m_connections.end() && holding->second.contains(connection);
  // A signed-out caller's empty `uid` differs from the holder, so that caller must be on a
  // connection in the token's set.
  if (uid != holder && !onItsConnection) throw heldByAnother();
  forget(token);
}

void PushRelay::forget(const QString& token) {
  sqlite::Statement remove(*m_db, "DELETE FROM push_tokens WHERE token = ?1");
  remove.bind(1, token);
  remove.run();
  m_connections.erase(token);
  // Detached before the erase below, which destroys the receiver the gateway was given.
  m_gateway.detach(token);
  m_receivers.erase(token);
}

void PushRelay::connectionClosed(ClientConnection* connection) {
  for (auto it = m_connections.begin(); it != m_connections.end();) {
    it->second.erase(connection);
    // An emptied set is removed, as expireOld() takes a token's presence in the map to mean that a
    // connection holds it.
    it = it->second.empty() ? m_connections.erase(it) : std::next(it);
  }
}

void PushRelay::attach(const QString& token) {
  auto receiver = std::make_unique<Receiver>(*this, token);
  m_gateway.attach(token, receiver.get());
  m_receivers[token] = std::move(receiver);
}

void PushRelay::forward(const QString& token, const messaging::PushMessage& message) {
  const auto holding = m_connections.find(token);
  if (holding == m_connections.end()) return;
  const QCborMap body = encodePushDelivery({token, message});
  for (ClientConnection* connection : holding->second) connection->sendPush(body);
}

}  // namespace qv::platform::remote
