#pragma once

#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/remote/protocol/frame.h"

class QTcpServer;
class QWebSocket;
class QWebSocketServer;

namespace qv::platform::async {
class Clock;
}
namespace qv::platform::auth {
class Auth;
}
namespace qv::platform::docdb {
class Database;
}
namespace qv::platform::functions {
class CallableTransport;
}
namespace qv::platform::messaging {
class PushGateway;
}

namespace qv::platform::remote {

class ClientConnection;
class CommitQueue;
class MaskedFrameGuard;
class HashingTurns;
class PushRelay;
class RateLimit;
class RequestScheduler;
class VerifiedTokens;
class WriteLog;

// What the server serves: the app database (its rules apply to every app's
// access), the accounts, the callables and the push service the backend
// sends through.
struct EndpointServices {
  docdb::Database& database;
  auth::Auth& auth;
  functions::CallableTransport& callables;
  async::Clock& clock;
  messaging::PushGateway& push;
  // Told when a user registered a push token over a connection (the relay
  // took it as theirs), so the backend lists it on their user document.
  std::function<void(const QString& token, const QString& uid)> pushTokenRegistered;
};

// The largest frame a server reads (a larger message comes in fragments),
// and a frame header's most bytes.
constexpr qint64 kMaxFrameBytes = 512 * 1024;
constexpr qint64 kMaxFrameHeaderBytes = 14;

// What one connection may hold of the server.
struct ConnectionLimits {
  // Replies queued for an app that does not read them: past this its
  // requests wait (and past maxAllQueuedReplyBytes for all connections
  // together, those of every connection with replies queued); past eight
  // times this while waiting, or when nothing of it drains for a silence,
  // the connection is dropped. One reply may be larger: it goes out whole.
  qint64 maxQueuedReplyBytes = 1024 * 1024;
  qint64 maxAllQueuedReplyBytes = 64 * 1024 * 1024;
  // A connection that sends nothing (no frame, no answer to the server's
  // pings) for this long is dropped, as is one whose frame or message is
  // still unfinished after it.
  std::chrono::milliseconds silence{60000};
  // Requests read but not yet run, and the bytes of their frames; a frame
  // past either drops the connection.
  qsizetype maxWaitingRequests = 4 * kMaxRequestsPerFrame;
  qint64 maxWaitingBytes = 2 * kDefaultMaxRequestBytes;
  int maxListeners = 1000;
  // Callables and account operations of one connection running at once
  // (password hashes among them): later requests of the connection wait.
  int maxRunningCalls = 2;
  // New accounts (sign-ups and anonymous sign-ins) in any hour, from one
  // connection and from one address.
  int accountCreationsPerConnection = 10;
  int accountCreationsPerAddress = 50;
  // Fragments of messages not yet finished, all connections together: the
  // connection whose fragment passes it is dropped.
  qint64 maxUnfinishedBytes = 64 * 1024 * 1024;
};

struct EndpointOptions {
  QHostAddress address = QHostAddress::LocalHost;
  quint16 port = 0;  // 0: any free port
  // A larger request closes its connection from the frame's declared length.
  qint64 maxRequestBytes = kDefaultMaxRequestBytes;
  // Needed off loopback: the server's certificate and key.
  std::optional<QSslConfiguration> tls;
  QString writeLogFile = QStringLiteral(":memory:");
  // The apps' push tokens and who holds each.
  QString pushTokensFile = QStringLiteral(":memory:");
  // How long a token no app holds stays its user's since they last registered it.
  std::chrono::hours pushTokenLifetime{24 * 30};
  std::chrono::minutes writeIdMemory{10};
  ConnectionLimits limits;
};

// The backend server's side of the apps' connections: one WebSocket an app,
// each request answered with the same rules and role checks as the embedded
// backend, for the caller its ID token proves.
class ServerEndpoint : public QObject {
  Q_OBJECT

 public:
  ServerEndpoint(EndpointServices services, EndpointOptions options, QObject* parent = nullptr);
  ~ServerEndpoint() override;

  // Throws std::runtime_error when it cannot listen, or when the address is
  // not loopback and no TLS is set up.
  void listen();
  QUrl url() const;
  int connectionCount() const;
  // The user a connection registered the push token for, if any.
  std::optional<QString> pushTokenHolder(const QString& token) const;

 private:
  // A TCP (or TLS) connection, before its WebSocket handshake.
  void handOver();
  void accept();
  MaskedFrameGuard* guardOf(const QWebSocket& socket) const;

  EndpointServices m_services;
  EndpointOptions m_options;
  std::unique_ptr<WriteLog> m_writes;
  std::unique_ptr<CommitQueue> m_commits;
  std::unique_ptr<PushRelay> m_pushes;
  std::unique_ptr<VerifiedTokens> m_tokens;
  RequestScheduler* m_scheduler;
  std::unique_ptr<RateLimit> m_accountCreations;  // by address
  std::unique_ptr<HashingTurns> m_hashing;
  qint64 m_unfinishedBytes = 0;   // see ConnectionLimits::maxUnfinishedBytes
  qint64 m_queuedReplyBytes = 0;  // see ConnectionLimits::maxAllQueuedReplyBytes
  // The listener is ours, so each connection's frames are read by a
  // MaskedFrameGuard before the WebSocket server's upgrade reads them.
  QTcpServer* m_listener;
  QWebSocketServer* m_server;
};

}  // namespace qv::platform::remote
