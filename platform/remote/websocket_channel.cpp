/*
 * Carries the app's calls and streams over one WebSocket and reconnects with growing delays when
 * it drops. A call fetches its token, waits for a connection and parks its coroutine in m_pending;
 * send queues the request, flushOutgoing bundles the queue when the event loop comes round, and
 * onMessage finds the waiting call by the reply's id. Streams outlive a connection: m_streams
 * keeps what is needed to send each again, and m_streamOfRequest leads from its current request id
 * back to it. Coroutines check m_alive before they touch the channel after a wait, since it may be
 * gone by then.
 */
#include "platform/remote/websocket_channel.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QSslConfiguration>
#include <QTimer>
#include <QWebSocket>
#include <coroutine>
#include <stdexcept>

namespace qv::platform::remote {

namespace {

Q_LOGGING_CATEGORY(lcChannel, "qv.remote.channel")

bool isLoopbackHost(const QString& host) {
  // A name that is no IP address gives a null QHostAddress, which is not loopback, so other host
  // names count as remote without a lookup.
  return host == QStringLiteral("localhost") || QHostAddress(host).isLoopback();
}

}  // namespace

// One request's answer, or a wait for the connection.
struct WebSocketChannel::Pending {
  std::optional<QCborMap> result;
  std::optional<RemoteError> error;
  bool done = false;
  std::coroutine_handle<> waiter;

  // Wakes the waiter at most once. The handle is taken out first because resume runs the coroutine
  // inside this call.
  void settle() {
    if (done) return;
    done = true;
    if (auto waiting = std::exchange(waiter, {})) waiting.resume();
  }
  // The first outcome stands: a connect timeout that fires after the connection came up changes
  // nothing.
  void fail(RemoteError why) {
    if (done) return;
    error = std::move(why);
    settle();
  }
};

namespace {

// Constructed, not brace-initialised: GCC 12 and co_await (docs/architecture.md).
template <class P>
struct SettleAwaiter {
  explicit SettleAwaiter(std::shared_ptr<P> pending) : pending(std::move(pending)) {}
  std::shared_ptr<P> pending;
  // An answer that came before the co_await found no waiter to resume, so the coroutine must go on
  // without suspending.
  bool await_ready() const noexcept { return pending->done; }
  void await_suspend(std::coroutine_handle<> handle) noexcept { pending->waiter = handle; }
  void await_resume() const noexcept {}
};

}  // namespace

// A request and its encoding without its token, which a bundle carries once.
struct WebSocketChannel::Outgoing {
  Request request;
  QByteArray bare;
};

struct WebSocketChannel::Stream {
  QString op;
  QCborMap body;
  EventHandler onEvent;
  FailureHandler onFailure;
  quint64 requestId = 0;  // of the request the server now answers it under
  // Raised for each send: a sendStream that resumes with an older number gives up, so overlapping
  // sends open the stream once.
  quint64 generation = 0;
  bool signedIn = false;  // last sent with a user's token
};

WebSocketChannel::WebSocketChannel(ChannelOptions options, QObject* parent)
    : QObject(parent),
      m_options(std::move(options)),
      m_socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this)),
      m_retryTimer(new QTimer(this)),
      m_nextRetry(m_options.firstRetry),
      m_alive(std::make_shared<bool>(true)) {
  const QString scheme = m_options.url.scheme();
  if (scheme != QStringLiteral("ws") && scheme != QStringLiteral("wss"))
    throw std::invalid_argument("the backend server's address must be ws:// or wss://");
  // Tokens and passwords would otherwise cross the network in plain text.
  if (scheme == QStringLiteral("ws") && !isLoopbackHost(m_options.url.host()))
    throw std::invalid_argument("a backend server off this machine is reached over wss:// only");
  if (scheme == QStringLiteral("wss")) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Replaces the system's authorities instead of adding to them, so only what the pinned
    // certificates cover is accepted.
    if (!m_options.pinnedCertificates.isEmpty()) tls.setCaCertificates(m_options.pinnedCertificates);
    m_socket->setSslConfiguration(tls);
  }
  m_retryTimer->setSingleShot(true);
  connect(m_retryTimer, &QTimer::timeout, this, &WebSocketChannel::connectNow);
  connect(m_socket, &QWebSocket::connected, this, &WebSocketChannel::onConnected);
  // The state covers a failed attempt as well as a lost connection, and both need a retry.
  connect(m_socket, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
    if (state == QAbstractSocket::UnconnectedState) onDisconnected();
  });
  connect(m_socket, &QWebSocket::binaryMessageReceived, this, &WebSocketChannel::onMessage);
  connectNow();
}

WebSocketChannel::~WebSocketChannel() {
  // Coroutines resumed from here see the channel gone and touch nothing of it.
  m_alive.reset();
  // The socket is a child destroyed after this body; unhooked, its last state change cannot call
  // into a half-destroyed channel.
  m_socket->disconnect(this);
  failPending();
}

bool WebSocketChannel::isConnected() const { return m_socket->state() == QAbstractSocket::ConnectedState; }

void WebSocketChannel::connectNow() {
  m_retryTimer->stop();
  // An attempt under way or an open connection is left alone, so callers need not check first.
  if (m_socket->state() == QAbstractSocket::UnconnectedState) m_socket->open(m_options.url);
}

void WebSocketChannel::onConnected() {
  m_nextRetry = m_options.firstRetry;
  std::vector<std::shared_ptr<Pending>> waiters;
  // Swapped out first, since a waiter resumed in the loop may add new ones to the member.
  waiters.swap(m_connectWaiters);
  for (const auto& waiter : waiters) waiter->settle();
  for (auto& [handle, stream] : m_streams) {
    // The old id ended with its connection; cleared, it keeps sendStream from sending a close for
    // it.
    stream->requestId = 0;
    async::spawn(sendStream(handle, ++stream->generation), QStringLiteral("reopen a stream"));
  }
  emit connectionChanged(true);
}

void WebSocketChannel::onDisconnected() {
  // What was not sent is answered "unavailable" with the rest; streams go again on reconnection.
  m_outgoing.clear();
  failPending();
  m_streamOfRequest.clear();
  for (auto& [handle, stream] : m_streams) stream->requestId = 0;
  if (!m_retryTimer->isActive()) {
    m_retryTimer->start(m_nextRetry);
    // A first delay of 1 s would be followed by 2 s, 4 s and so on up to longestRetry; onConnected
    // starts over.
    m_nextRetry = std::min(m_nextRetry * 2, m_options.longestRetry);
  }
  emit connectionChanged(false);
}

void WebSocketChannel::failPending() {
  // Both lists are taken before anyone is told, because a woken caller may start a new call, which
  // must not fail with the old ones.
  std::unordered_map<quint64, std::shared_ptr<Pending>> pending;
  pending.swap(m_pending);
  std::vector<std::shared_ptr<Pending>> waiters;
  waiters.swap(m_connectWaiters);
  for (auto& [id, call] : pending) call->fail(RemoteError::unavailable());
  for (const auto& waiter : waiters) waiter->fail(RemoteError::unavailable());
}

async::Task<> WebSocketChannel::waitConnected() {
  if (isConnected()) co_return;
  auto waiter = std::make_shared<Pending>();
  m_connectWaiters.push_back(waiter);
  QTimer::singleShot(m_options.connectWait, this, [waiter] { waiter->fail(RemoteError::unavailable()); });
  // Tries at once instead of sitting out a retry delay, which may be longer than connectWait.
  connectNow();
  SettleAwaiter<Pending> settled(waiter);
  co_await settled;
  if (waiter->error) throw RemoteError(*waiter->error);
}

async::Task<std::optional<QString>> WebSocketChannel::currentToken() {
  if (!m_tokenSource) co_return std::nullopt;
  // The copy lives in the coroutine's frame, so the source outlasts a change of m_tokenSource or
  // the channel's end during the fetch.
  TokenSource source = m_tokenSource;
  async::Task<std::optional<QString>> fetch = source();
  std::optional<QString> token = co_await fetch;
  co_return token;
}

async::Task<QCborMap> WebSocketChannel::call(QString op, QCborMap body, Credentials credentials) {
  std::weak_ptr<bool> alive = m_alive;
  std::optional<QString> token;
  if (credentials == Credentials::Caller) token = co_await currentToken();
  if (alive.expired()) throw RemoteError::unavailable();
  co_await waitConnected();
  if (alive.expired()) throw RemoteError::unavailable();
  Request request;
  request.id = m_nextId++;
  request.op = op;
  request.token = token;
  request.body = std::move(body);
  const quint64 id = request.id;
  Outgoing outgoing = prepare(std::move(request));
  // Encoded whole only when it may come near the cap (a UTF-16 unit takes up to 3 bytes).
  const qsizetype tokenBound = outgoing.request.token ? 8 + 3 * outgoing.request.token->size() : 0;
  // A token of 1,000 units counts as 8 + 3,000 bytes here; if the sum stays within the cap, the
  // second encoding is skipped.
  if (outgoing.bare.size() + tokenBound > m_options.maxRequestBytes &&
      encodeRequest(outgoing.request).size() > m_options.maxRequestBytes) {
    // The server would close the connection over such a request, failing the other calls on it.
    // Nothing is in m_pending yet, so nothing needs undoing.
    throw RemoteError(kRemoteDomain, QStringLiteral("resource-exhausted"),
                      QStringLiteral("The request is larger than the server takes."));
  }
  auto pending = std::make_shared<Pending>();
  m_pending.emplace(id, pending);
  send(std::move(outgoing));
  SettleAwaiter<Pending> answered(pending);
  // From here on only pending is used, which this frame shares with the map: the entry may be
  // erased, or the channel destroyed, before the coroutine resumes.
  co_await answered;
  if (pending->error) throw RemoteError(*pending->error);
  co_return QCborMap(*pending->result);
}

quint64 WebSocketChannel::openStream(QString op, QCborMap body, EventHandler onEvent, FailureHandler onFailure) {
  // Handles share the counter with request ids but stay on this side; a stream gets a new request
  // id each time it is sent.
  const quint64 handle = m_nextId++;
  auto stream = std::make_shared<Stream>();
  stream->op = std::move(op);
  stream->body = std::move(body);
  stream->onEvent = std::move(onEvent);
  stream->onFailure = std::move(onFailure);
  m_streams.emplace(handle, stream);
  // Works offline too: sendStream then gives up, and onConnected sends the stream later.
  async::spawn(sendStream(handle, ++stream->generation), QStringLiteral("open a stream"));
  return handle;
}

async::Task<> WebSocketChannel::sendStream(quint64 handle, quint64 generation) {
  std::weak_ptr<bool> alive = m_alive;
  const std::optional<QString> token = co_await currentToken();
  if (alive.expired()) co_return;
  const auto found = m_streams.find(handle);
  // A newer send of the stream, a close or a lost connection took over.
  if (found == m_streams.end() || found->second->generation != generation || !isConnected()) co_return;
  Stream& stream = *found->second;
  // Still open on the server under an earlier request, which is closed before the new one opens.
  if (stream.requestId != 0) {
    Request close;
    close.id = m_nextId++;
    close.op = QStringLiteral("stream.close");
    close.body.insert(QStringLiteral("s"), qint64(stream.requestId));
    m_streamOfRequest.erase(stream.requestId);
    send(prepare(std::move(close)));
    stream.requestId = 0;
  }
  // A user's stream waits, closed on the server, while nobody is signed in:
  // its refusal would be nobody's error. The next sign-in sends it again,
  // for whoever that is.
  if (!token && stream.signedIn) co_return;
  // Stays true while the stream waits for a sign-in, since that path returned above. A stream that
  // has only gone out without a token is sent again without one.
  stream.signedIn = token.has_value();
  Request open;
  open.id = m_nextId++;
  open.op = stream.op;
  open.token = token;
  open.body = stream.body;
  stream.requestId = open.id;
  m_streamOfRequest.emplace(open.id, handle);
  send(prepare(std::move(open)));
}

void WebSocketChannel::closeStream(quint64 handle) {
  const auto found = m_streams.find(handle);
  if (found == m_streams.end()) return;
  // Copied before the erase, which may destroy the stream. A sendStream still waiting for its
  // token then finds no entry and stops.
  const quint64 requestId = found->second->requestId;
  m_streams.erase(found);
  if (requestId == 0) return;
  m_streamOfRequest.erase(requestId);
  if (!isConnected()) return;
  Request close;
  close.id = m_nextId++;
  close.op = QStringLiteral("stream.close");
  close.body.insert(QStringLiteral("s"), qint64(requestId));
  send(prepare(std::move(close)));
}

void WebSocketChannel::reopenStreams() {
  // Unlike onConnected this keeps requestId, so sendStream closes the old request first.
  for (auto& [handle, stream] : m_streams)
    async::spawn(sendStream(handle, ++stream->generation), QStringLiteral("reopen a stream"));
}

WebSocketChannel::Outgoing WebSocketChannel::prepare(Request request) {
  Outgoing outgoing;
  // Taken out for the encoding and put back afterwards, so a request that must travel alone can
  // still be encoded with its token.
  const std::optional<QString> token = std::exchange(request.token, std::nullopt);
  outgoing.bare = encodeRequest(request);
  request.token = token;
  outgoing.request = std::move(request);
  return outgoing;
}

void WebSocketChannel::send(Outgoing request) {
  // The first request of a burst schedules the flush, and those added before it runs go along.
  if (m_outgoing.empty()) QMetaObject::invokeMethod(this, &WebSocketChannel::flushOutgoing, Qt::QueuedConnection);
  m_outgoing.push_back(std::move(request));
}

void WebSocketChannel::flushOutgoing() {
  std::vector<Outgoing> requests;
  requests.swap(m_outgoing);
  // Dropped when offline: onDisconnected fails the calls, and onConnected sends the streams again.
  if (!isConnected()) return;
  // Bundles in order, one a run of requests with the same token, each within
  // what every server takes; a larger request goes alone, token and all.
  const qint64 limit = std::min(m_options.maxRequestBytes, kMaxBundleBytes);
  std::vector<QByteArray> bundle;
  // Points into requests, whose elements stay in place during the loop; only their bare bytes are
  // moved out.
  const std::optional<QString>* bundleToken = nullptr;
  qsizetype bundleBytes = 0;
  const auto sendBundle = [&] {
    if (!bundle.empty()) m_socket->sendBinaryMessage(bundleRequests(*bundleToken, bundle));
    bundle.clear();
  };
  for (Outgoing& outgoing : requests) {
    const std::optional<QString>& token = outgoing.request.token;
    // The bundle's head and its token (a UTF-16 unit takes up to 3 bytes).
    const qsizetype overhead = 3 + (token ? 8 + 3 * token->size() : 1);
    // A token of 1,000 units makes the overhead 3 + 8 + 3,000 = 3,011 bytes. The bundle gathered
    // so far goes out before the large request, which keeps the order.
    if (overhead + outgoing.bare.size() > limit) {
      sendBundle();
      m_socket->sendBinaryMessage(encodeRequest(outgoing.request));
      continue;
    }
    // The overhead was counted when the bundle began, so each further request adds just its bare
    // size.
    if (!bundle.empty() && (token != *bundleToken || qsizetype(bundle.size()) == kMaxRequestsPerFrame ||
                            bundleBytes + outgoing.bare.size() > limit)) {
      sendBundle();
    }
    if (bundle.empty()) {
      bundleToken = &token;
      bundleBytes = overhead;
    }
    bundleBytes += outgoing.bare.size();
    bundle.push_back(std::move(outgoing.bare));
  }
  sendBundle();
}

void WebSocketChannel::onMessage(const QByteArray& frame) {
  Reply reply;
  try {
    reply = decodeReply(frame);
  } catch (const RemoteError& error) {
    // An undecodable frame gives no id to answer, so it is logged and the connection goes on.
    qCWarning(lcChannel).noquote() << "dropped a frame from the server:" << error.message();
    return;
  }
  switch (reply.kind) {
    case Reply::Kind::Result:
    case Reply::Kind::Failure: {
      const auto found = m_pending.find(reply.id);
      if (found == m_pending.end()) return;
      const std::shared_ptr<Pending> pending = found->second;
      // Erased before the caller wakes, since a new call from there may change m_pending and
      // invalidate the iterator.
      m_pending.erase(found);
      if (reply.error) {
        pending->fail(*reply.error);
      } else {
        pending->result = std::move(reply.body);
        pending->settle();
      }
      return;
    }
    case Reply::Kind::Event:
    case Reply::Kind::StreamFailure: {
      const auto handle = m_streamOfRequest.find(reply.id);
      // An event already on its way when its stream was closed or sent again carries an unmapped
      // id and is dropped.
      if (handle == m_streamOfRequest.end()) return;
      const auto found = m_streams.find(handle->second);
      if (found == m_streams.end()) return;
      // Keeps the stream alive while its handler runs, even if the handler closes it.
      const std::shared_ptr<Stream> stream = found->second;
      if (reply.kind == Reply::Kind::Event) {
        stream->onEvent(reply.body);
        return;
      }
      // Both entries go before onFailure runs, so the handler may open a new stream without
      // disturbing these iterators.
      m_streamOfRequest.erase(handle);
      m_streams.erase(found);
      stream->onFailure(*reply.error);
      return;
    }
    case Reply::Kind::Push:
      if (m_pushHandler) m_pushHandler(reply.body);
      return;
  }
}

}  // namespace qv::platform::remote
