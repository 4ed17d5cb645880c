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

bool HashingTurns::mayStart(ClientConnection* connection, const QString& address) {
  if (m_running < m_capacity && isNext(connection, address)) return true;
  auto& waiting = m_waiting[address];
  if (std::find(waiting.begin(), waiting.end(), connection) == waiting.end()) {
    if (waiting.empty()) m_turns.push_back(address);
    waiting.emplace_back(connection);
  }
  return false;
}

void HashingTurns::started(ClientConnection* connection, const QString& address) {
  ++m_running;
  const auto found = m_waiting.find(address);
  if (found == m_waiting.end()) return;
  auto& waiting = found->second;
  std::erase(waiting, connection);
  // The address goes to the back of the turns, or leaves them.
  std::erase(m_turns, address);
  if (waiting.empty()) {
    m_waiting.erase(found);
  } else {
    m_turns.push_back(address);
  }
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

void HashingTurns::wakeNext() {
  if (m_running >= m_capacity || m_turns.empty()) return;
  const QPointer<ClientConnection> next = m_waiting.at(m_turns.front()).front();
  if (next) next->turnCame();
}

}  // namespace qv::platform::remote
