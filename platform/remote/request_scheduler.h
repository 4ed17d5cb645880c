#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <unordered_set>

namespace qv::platform::remote {

class ClientConnection;

// Shares the server's time between connections: each connection with
// requests ready runs a few of them in its turn (round robin), and between
// rounds the event loop gets control back, so every socket's frames are
// read and the group commits go out. One connection's bundle of 1,024
// requests delays another app's request by a slice, not by the bundle.
class RequestScheduler final : public QObject {
  Q_OBJECT

 public:
  // Requests one connection runs in its turn.
  static constexpr int kSliceRequests = 8;

  explicit RequestScheduler(QObject* parent = nullptr);

  // The connection has requests it may run now; it keeps its place if it
  // already waits for a turn.
  void ready(ClientConnection* connection);
  // The connection closes: it loses its place.
  void forget(const ClientConnection* connection);

 private:
  void runRound();

  std::deque<QPointer<ClientConnection>> m_ready;
  std::unordered_set<const ClientConnection*> m_queued;
  bool m_armed = false;
};

}  // namespace qv::platform::remote
