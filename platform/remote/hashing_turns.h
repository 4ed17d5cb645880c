#pragma once

#include <QPointer>
#include <QString>
#include <deque>
#include <map>

namespace qv::platform::remote {

class ClientConnection;

// Password hashes hold the server's hashing threads for most of a second
// each: account operations that hash run at most `capacity` at once,
// server-wide, and the connections waiting for one take turns, address by
// address and, within an address, connection by connection. So a flood of
// sign-ups from one place delays another app's sign-in by about one hash
// for each place waiting, not by the flood.
class HashingTurns {
 public:
  explicit HashingTurns(int capacity) : m_capacity(capacity) {}

  // Whether the connection may start a hash now. One that may not waits
  // for its turn and is told through ClientConnection::turnCame; one whose
  // turn comes while it cannot use it (ClientConnection::readyToHash) loses
  // its place and asks again later, so no connection holds up the others.
  bool mayStart(ClientConnection* connection, const QString& address);
  // The connection starts the hash mayStart allowed, or (refused before it
  // hashed) lets its turn pass to the next.
  void started(ClientConnection* connection, const QString& address);
  void passed(ClientConnection* connection, const QString& address);
  void finished();
  void forget(ClientConnection* connection);

 private:
  bool isNext(const ClientConnection* connection, const QString& address) const;
  // Whether it was waiting.
  bool leaveTurn(ClientConnection* connection, const QString& address);
  void skipUnready();
  void wakeNext();

  int m_capacity;
  int m_running = 0;
  std::deque<QString> m_turns;  // addresses with connections waiting, in turn
  std::map<QString, std::deque<QPointer<ClientConnection>>> m_waiting;
};

}  // namespace qv::platform::remote
