#pragma once

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QUrl>
#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/remote/protocol/channel.h"
#include "platform/remote/protocol/frame.h"

class QWebSocket;
class QTimer;

namespace qv::platform::remote {

struct ChannelOptions {
  QUrl url;  // ws:// on this machine only; wss:// anywhere
  // Certificates the server's must chain to; empty: the system's store.
  QList<QSslCertificate> pinnedCertificates;
  // How long a request waits for a connection that is not up before it
  // fails "unavailable".
  std::chrono::milliseconds connectWait{5000};
  std::chrono::milliseconds firstRetry{100};
  std::chrono::milliseconds longestRetry{5000};
  // Requests past the server's cap are refused here, before sending.
  qint64 maxRequestBytes = kDefaultMaxRequestBytes;
};

// The app's one connection to the backend server, over a WebSocket. It
// connects at once and, after a loss, again with growing pauses; each
// reconnection sends the open streams again.
class WebSocketChannel final : public QObject, public Channel {
  Q_OBJECT

 public:
  // Throws std::invalid_argument for a plain ws:// address off this machine.
  explicit WebSocketChannel(ChannelOptions options, QObject* parent = nullptr);
  // The server's address.
  const QUrl& url() const { return m_options.url; }
  ~WebSocketChannel() override;

  bool isConnected() const;

  async::Task<QCborMap> call(QString op, QCborMap body, Credentials credentials) override;
  quint64 openStream(QString op, QCborMap body, EventHandler onEvent, FailureHandler onFailure) override;
  void closeStream(quint64 handle) override;
  void reopenStreams() override;
  void setTokenSource(TokenSource source) override { m_tokenSource = std::move(source); }
  void setPushHandler(EventHandler handler) override { m_pushHandler = std::move(handler); }

 signals:
  void connectionChanged(bool connected);

 private:
  struct Pending;
  struct Stream;

  void connectNow();
  void onConnected();
  void onDisconnected();
  void onMessage(const QByteArray& frame);
  async::Task<> waitConnected();
  async::Task<std::optional<QString>> currentToken();
  async::Task<> sendStream(quint64 handle, quint64 generation);
  void failPending();
  // Requests queue until the event loop's next turn, which sends them in as
  // few frames as the server's cap allows.
  struct Outgoing;
  static Outgoing prepare(Request request);
  void send(Outgoing request);
  void flushOutgoing();

  ChannelOptions m_options;
  QWebSocket* m_socket;
  QTimer* m_retryTimer;
  std::chrono::milliseconds m_nextRetry;
  quint64 m_nextId = 1;
  TokenSource m_tokenSource;
  EventHandler m_pushHandler;
  std::unordered_map<quint64, std::shared_ptr<Pending>> m_pending;  // by request id
  std::vector<std::shared_ptr<Pending>> m_connectWaiters;
  std::unordered_map<quint64, std::shared_ptr<Stream>> m_streams;  // by handle
  std::unordered_map<quint64, quint64> m_streamOfRequest;          // request id -> handle
  std::vector<Outgoing> m_outgoing;                                // not yet sent
  std::shared_ptr<bool> m_alive;
};

}  // namespace qv::platform::remote
