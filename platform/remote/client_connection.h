#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/async/task.h"
#include "platform/auth/id_tokens.h"
#include "platform/docdb/engine.h"
#include "platform/remote/protocol/frame.h"
#include "platform/remote/server_endpoint.h"

class QWebSocket;

namespace qv::platform::remote {

class CommitQueue;
class HashingTurns;
class PushRelay;
class RateLimit;
class RequestScheduler;
class VerifiedTokens;

// What every connection of an endpoint shares.
struct ConnectionServices {
  EndpointServices& services;
  CommitQueue& commits;
  PushRelay& pushes;
  VerifiedTokens& tokens;
  RequestScheduler& scheduler;
  RateLimit& accountCreations;  // by the peer's address
  qint64& unfinishedBytes;      // of every connection's messages in progress
  HashingTurns& hashing;
  qint64& queuedReplyBytes;  // of every connection, unsent
};

// One app's connection on the server: decodes its requests, runs each as
// the caller its ID token proves (none: signed out), and answers it; keeps
// the live listeners the app opened, and ends them with it. Requests run in
// the order they came, a few at a time in the connection's turn
// (RequestScheduler): one behind a write waits until the write's group is
// committed, and none runs while the app leaves too many replies unread
// (ConnectionLimits). A silent connection is pinged and then dropped.
class ClientConnection final : public QObject {
  Q_OBJECT

 public:
  ClientConnection(QWebSocket* socket, ConnectionServices shared, const ConnectionLimits& limits, QObject* parent);
  ~ClientConnection() override;

  // A push for a token this connection registered.
  void sendPush(const QCborMap& delivery);
  // Runs up to `budget` of the waiting requests; answers whether more may run now.
  bool runSlice(int budget);
  // A password hash may start for this connection (HashingTurns).
  void turnCame();
  // Whether its next request hashes a password and nothing but a turn holds it back.
  bool readyToHash() const;

 private:
  using Instant = std::chrono::steady_clock::time_point;

  void onMessage(const QByteArray& frame);
  void onFrame(qint64 bytes, bool lastOfMessage);
  void forgetUnfinished();
  void heard();
  void watch();
  // Ends the connection at once, unsent replies and all.
  void drop(const char* why);
  bool repliesBacklogged() const;
  // Brings this connection's share of all unsent replies up to date.
  void countQueued();
  // Whether the first waiting request may run now (one that hashes a
  // password waits for its turn).
  bool mayRunNext();
  void readyIfRunnable();
  void handle(Request request);
  // Whether a sign-up or anonymous sign-in may make one more account now.
  bool mayCreateAccount();
  // The requests answered at once; throws what fails them.
  QCborMap perform(const Request& request);
  static async::Task<> performLater(QPointer<ClientConnection> self, Request request);
  // Throws "unauthenticated" for a token that is not valid now.
  std::optional<auth::VerifiedIdToken> verifiedCaller(const Request& request) const;
  docdb::Caller callerOf(const Request& request) const;
  void queueCommit(const Request& request);
  void committed(quint64 id, std::exception_ptr outcome);
  void callFinished(bool hashed);
  void listen(const Request& request);
  void closeStream(const Request& request);
  void registerPushToken(const Request& request);
  void unregisterPushToken(const Request& request);

  void send(const Reply& reply);
  void answer(quint64 id, QCborMap body);
  void refuse(quint64 id, const RemoteError& error);

  EndpointServices& m_services;
  CommitQueue& m_commits;
  PushRelay& m_pushes;
  VerifiedTokens& m_tokens;
  RequestScheduler& m_scheduler;
  const ConnectionLimits& m_limits;
  QWebSocket* m_socket;
  QString m_name;     // unique for the server's life: where a call came from
  QString m_address;  // the peer's
  struct Waiting {
    Request request;
    qint64 bytes;  // its share of its frame
  };
  std::deque<Waiting> m_waiting;
  qint64 m_waitingBytes = 0;
  int m_queuedWrites = 0;
  int m_runningCalls = 0;
  QTimer m_watchdog;
  Instant m_lastHeard;
  Instant m_lastDrained;                // when queued replies last went out, or none were queued
  std::optional<Instant> m_unfinished;  // when the message in progress began
  qint64 m_unfinishedBytes = 0;         // its fragments so far
  qint64& m_allUnfinishedBytes;
  bool m_dropped = false;
  RateLimit& m_accountCreationsByAddress;
  HashingTurns& m_hashing;
  qint64& m_allQueuedReplyBytes;
  qint64 m_queuedReplyBytes = 0;  // as last counted
  std::unique_ptr<RateLimit> m_accountCreations;
  std::unordered_map<quint64, quint64> m_listeners;  // request id -> engine listener
};

}  // namespace qv::platform::remote
