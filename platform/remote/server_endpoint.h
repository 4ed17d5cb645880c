#pragma once

#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/remote/protocol/frame.h"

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
class PushRelay;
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

 private:
  void accept();

  EndpointServices m_services;
  EndpointOptions m_options;
  std::unique_ptr<WriteLog> m_writes;
  std::unique_ptr<CommitQueue> m_commits;
  std::unique_ptr<PushRelay> m_pushes;
  std::unique_ptr<VerifiedTokens> m_tokens;
  QWebSocketServer* m_server;
};

}  // namespace qv::platform::remote
