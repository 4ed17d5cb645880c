#include "platform/remote/request_scheduler.h"

#include <QMetaObject>
#include <chrono>

#include "platform/remote/client_connection.h"

namespace qv::platform::remote {

namespace {

// How long one round may run before the event loop reads sockets again.
constexpr std::chrono::milliseconds kRoundBudget{5};

}  // namespace

RequestScheduler::RequestScheduler(QObject* parent) : QObject(parent) {}

void RequestScheduler::ready(ClientConnection* connection) {
  if (!m_queued.insert(connection).second) return;
  m_ready.emplace_back(connection);
  if (m_armed) return;
  m_armed = true;
  QMetaObject::invokeMethod(this, &RequestScheduler::runRound, Qt::QueuedConnection);
}

void RequestScheduler::forget(const ClientConnection* connection) { m_queued.erase(connection); }

void RequestScheduler::runRound() {
  m_armed = false;
  const auto deadline = std::chrono::steady_clock::now() + kRoundBudget;
  // Those that become ready during the round wait for the next.
  size_t turns = m_ready.size();
  while (turns-- > 0 && std::chrono::steady_clock::now() < deadline) {
    const QPointer<ClientConnection> next = m_ready.front();
    m_ready.pop_front();
    if (!next) continue;  // closed since (forget took it out of m_queued)
    m_queued.erase(next.data());
    if (next->runSlice(kSliceRequests)) ready(next.data());
  }
  if (!m_ready.empty() && !m_armed) {
    m_armed = true;
    QMetaObject::invokeMethod(this, &RequestScheduler::runRound, Qt::QueuedConnection);
  }
}

}  // namespace qv::platform::remote
