/*
 * Rations hash slots among waiting connections. mayStart grants a start or queues the caller,
 * started and passed take it out of the queue, and finished frees a slot; these last three and
 * forget then offer the turn to the front connection. m_turns and m_waiting change together: an
 * address stands in m_turns, once, exactly while it has connections in m_waiting.
 */
#include "platform/remote/hashing_turns.h"

#include <algorithm>

#include "platform/remote/client_connection.h"

namespace qv::platform::remote {

bool HashingTurns::isNext(const ClientConnection* connection, const QString& address) const {
  if (m_turns.empty()) return true;
  if (m_turns.front() != address) return false;
  const auto& waiting = m_waiting.at(address);
  return waiting.empty() || waiting.front() == connection;
}

void HashingTurns::skipUnready() {
  // A connection that cannot use its turn now (its replies pile up, say)
  // leaves the turns; it asks again when it can.
  while (!m_turns.empty()) {
    // A copy, because leaveTurn erases this address from m_turns while still using it. A destroyed
    // connection reads as null here, and leaving with null clears such entries.
    const QString address = m_turns.front();
    const QPointer<ClientConnection> front = m_waiting.at(address).front();
    if (front && front->readyToHash()) return;
    if (!leaveTurn(front.data(), address)) return;
  }
}

// Reserves nothing: a slot counts as taken once started is called.
bool HashingTurns::mayStart(ClientConnection* connection, const QString& address) {
  if (m_running < m_capacity) skipUnready();
  if (m_running < m_capacity && isNext(connection, address)) return true;
  auto& waiting = m_waiting[address];
  if (std::find(waiting.begin(), waiting.end(), connection) == waiting.end()) {
    if (waiting.empty()) m_turns.push_back(address);
    waiting.emplace_back(connection);
  }
  return false;
}

// With turns A, B and connections a1, a2 waiting at A, a1 leaving makes the turns B, A, with a2
// first at A.
bool HashingTurns::leaveTurn(ClientConnection* connection, const QString& address) {
  const auto found = m_waiting.find(address);
  if (found == m_waiting.end()) return false;
  auto& waiting = found->second;
  if (std::erase(waiting, connection) == 0) return false;
  // The address goes to the back of the turns, or leaves them.
  std::erase(m_turns, address);
  if (waiting.empty()) {
    m_waiting.erase(found);
  } else {
    m_turns.push_back(address);
  }
  return true;
}

void HashingTurns::started(ClientConnection* connection, const QString& address) {
  ++m_running;
  leaveTurn(connection, address);
  wakeNext();
}

void HashingTurns::passed(ClientConnection* connection, const QString& address) {
  leaveTurn(connection, address);
  wakeNext();
}

void HashingTurns::finished() {
  --m_running;
  wakeNext();
}

void HashingTurns::forget(ClientConnection* connection) {
  for (auto it = m_waiting.begin(); it != m_waiting.end();) {
    std::erase(it->second, connection);
    if (it->second.empty()) {
      std::erase(m_turns, it->first);
      it = m_waiting.erase(it);
    } else {
      ++it;
    }
  }
  wakeNext();
}

// Wakes one connection; if it starts, started calls this again, so remaining free slots fill in a
// chain.
void HashingTurns::wakeNext() {
  if (m_running >= m_capacity) return;
  skipUnready();
  if (m_turns.empty()) return;
  const QPointer<ClientConnection> next = m_waiting.at(m_turns.front()).front();
  if (next) next->turnCame();
}

}  // namespace qv::platform::remote
