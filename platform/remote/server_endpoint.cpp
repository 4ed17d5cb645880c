#include "platform/remote/server_endpoint.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QSslServer>
#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <stdexcept>

#include "platform/auth/hashing_pool.h"
#include "platform/docdb/database.h"
#include "platform/remote/client_connection.h"
#include "platform/remote/commit_queue.h"
#include "platform/remote/hashing_turns.h"
#include "platform/remote/masked_frame_guard.h"
#include "platform/remote/push_relay.h"
#include "platform/remote/rate_limit.h"
#include "platform/remote/request_scheduler.h"
#include "platform/remote/verified_tokens.h"
#include "platform/remote/write_log.h"

namespace qv::platform::remote {

ServerEndpoint::ServerEndpoint(EndpointServices services, EndpointOptions options, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_options(std::move(options)),
      m_writes(std::make_unique<WriteLog>(m_options.writeLogFile, m_options.writeIdMemory, services.clock)),
      m_commits(std::make_unique<CommitQueue>(services.database.engine(), *m_writes)),
      m_pushes(std::make_unique<PushRelay>(m_options.pushTokensFile, services.push, services.clock,
                                           m_options.pushTokenLifetime)),
      m_tokens(std::make_unique<VerifiedTokens>(services.auth, services.clock)),
      m_scheduler(new RequestScheduler(this)),
      m_accountCreations(std::make_unique<RateLimit>(m_options.limits.accountCreationsPerAddress, std::chrono::hours(1),
                                                     services.clock)),
      m_hashing(std::make_unique<HashingTurns>(auth::HashingPool::kThreads)),
      m_listener(m_options.tls ? new QSslServer(this) : new QTcpServer(this)),
      m_server(new QWebSocketServer(QStringLiteral("quorvale-backend"),
                                    m_options.tls ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode,
                                    this)) {
  // A connection may always have one frame of the largest size waiting behind another.
  m_options.limits.maxWaitingBytes = std::max(m_options.limits.maxWaitingBytes, 2 * m_options.maxRequestBytes);
  // A TLS connection reaches the WebSocket server once encrypted.
  if (m_options.tls) static_cast<QSslServer*>(m_listener)->setSslConfiguration(*m_options.tls);
  // Once a connection is queued: for TLS, once it is encrypted.
  connect(m_listener, &QTcpServer::pendingConnectionAvailable, this, &ServerEndpoint::handOver);
  connect(m_server, &QWebSocketServer::newConnection, this, &ServerEndpoint::accept);
}

ServerEndpoint::~ServerEndpoint() {
  // Connections end before the write log, the push relay and the services they use.
  for (ClientConnection* connection : findChildren<ClientConnection*>()) delete connection;
}

void ServerEndpoint::listen() {
  if (!m_options.address.isLoopback() && !m_options.tls)
    throw std::runtime_error("a server reachable off this machine needs a TLS certificate and key");
  if (!m_listener->listen(m_options.address, m_options.port))
    throw std::runtime_error("cannot listen: " + m_listener->errorString().toStdString());
  // Answers go out as soon as they are written: with Nagle's algorithm an
  // answer waits behind an earlier unacknowledged one until the app's
  // delayed acknowledgement (some 40 ms), which bounded a busy app to a few
  // thousand requests a second. Accepted connections inherit the option.
  const int noDelay = 1;
  if (::setsockopt(int(m_listener->socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay) != 0)
    throw std::runtime_error("cannot turn off Nagle's algorithm on the listening socket");
}

QUrl ServerEndpoint::url() const {
  QUrl url;
  url.setScheme(m_options.tls ? QStringLiteral("wss") : QStringLiteral("ws"));
  url.setHost(m_listener->serverAddress().toString());
  url.setPort(m_listener->serverPort());
  return url;
}

std::optional<QString> ServerEndpoint::pushTokenHolder(const QString& token) const { return m_pushes->holderOf(token); }

int ServerEndpoint::connectionCount() const { return int(findChildren<ClientConnection*>().size()); }

void ServerEndpoint::handOver() {
  while (QTcpSocket* socket = m_listener->nextPendingConnection()) {
    MaskedFrameGuard* guard = MaskedFrameGuard::watch(socket);
    m_server->handleConnection(socket);
    guard->handedOver();
  }
}

// The guard of the connection the socket was upgraded from: its TCP
// socket has the WebSocket's peer.
MaskedFrameGuard* ServerEndpoint::guardOf(const QWebSocket& socket) const {
  for (MaskedFrameGuard* guard : m_listener->findChildren<MaskedFrameGuard*>()) {
    if (guard->socket()->peerPort() == socket.peerPort() && guard->socket()->peerAddress() == socket.peerAddress())
      return guard;
  }
  return nullptr;
}

void ServerEndpoint::accept() {
  while (QWebSocket* socket = m_server->nextPendingConnection()) {
    MaskedFrameGuard* guard = guardOf(*socket);
    if (!guard) {
      // Unreachable while every connection comes through handOver; a frame no guard reads is never served.
      socket->abort();
      socket->deleteLater();
      continue;
    }
    guard->attach();
    // Checked against each frame's declared length, before its payload is
    // read. A larger message comes in frames of kMaxFrameBytes (Qt's
    // WebSocket, the app's channel among them, sends 512 KiB frames), so the
    // socket buffers at most one frame: a half-sent frame holds no more.
    socket->setMaxAllowedIncomingFrameSize(quint64(std::min(m_options.maxRequestBytes, kMaxFrameBytes)));
    socket->setMaxAllowedIncomingMessageSize(quint64(m_options.maxRequestBytes));
    socket->setReadBufferSize(kMaxFrameBytes + kMaxFrameHeaderBytes);
    const ConnectionServices shared{m_services,          *m_commits,        *m_pushes,  *m_tokens,         *m_scheduler,
                                    *m_accountCreations, m_unfinishedBytes, *m_hashing, m_queuedReplyBytes};
    new ClientConnection(socket, shared, m_options.limits, this);
  }
}

}  // namespace qv::platform::remote
