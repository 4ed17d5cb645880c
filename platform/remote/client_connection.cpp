/*
 * Serves one app's WebSocket: binary frames are decoded into requests, queued in m_waiting, and
 * run in slices through a shared scheduler. handle sends a request one of three ways: callables
 * and account operations become spawned coroutines, commits go to the shared commit queue, and the
 * rest run at once in perform. Replies leave through send, which also updates the backlog figures
 * that hold requests back. Whatever lifts an obstacle (drained replies, a finished call, a settled
 * write, a hashing turn) calls readyIfRunnable. Byte counts are kept both per connection and in
 * shared totals, and the destructor takes this connection's part out again.
 */
#include "platform/remote/client_connection.h"

#include <QCborArray>
#include <QLoggingCategory>
#include <QWebSocket>
#include <algorithm>

#include "platform/auth/auth.h"
#include "platform/auth/auth_exception.h"
#include "platform/docdb/database.h"
#include "platform/docdb/error.h"
#include "platform/docdb/wire_values.h"
#include "platform/functions/callable_transport.h"
#include "platform/functions/functions_exception.h"
#include "platform/remote/account_requests.h"
#include "platform/remote/commit_queue.h"
#include "platform/remote/hashing_turns.h"
#include "platform/remote/protocol/push_delivery.h"
#include "platform/remote/push_relay.h"
#include "platform/remote/rate_limit.h"
#include "platform/remote/request_fields.h"
#include "platform/remote/request_scheduler.h"
#include "platform/remote/verified_tokens.h"

namespace qv::platform::remote {

namespace {

Q_LOGGING_CATEGORY(lcConnection, "qv.remote.server")

const QString kValue = QStringLiteral("v");
const QString kCommit = QStringLiteral("commit");

RemoteError unauthenticated() {
  return RemoteError(kRemoteDomain, QStringLiteral("unauthenticated"), QStringLiteral("Sign in again to continue."));
}

// What a failure tells the app: the client's own code and message; anything
// unexpected only as "internal", its details stay in the server's log.
RemoteError describe(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const RemoteError& error) {
    return error;
  } catch (const docdb::DocDbError& error) {
    return RemoteError(QStringLiteral("docdb"), error.codeName(), error.message());
  } catch (const auth::AuthException& error) {
    return RemoteError(QStringLiteral("auth"), error.code(), error.message());
  } catch (const functions::FunctionsException& error) {
    return RemoteError(QStringLiteral("functions"), error.code(), error.message());
  } catch (const std::exception& error) {
    qCWarning(lcConnection) << "request failed:" << error.what();
  } catch (...) {
    qCWarning(lcConnection) << "request failed with a non-standard exception";
  }
  return RemoteError(kRemoteDomain, QStringLiteral("internal"), QStringLiteral("internal"));
}

// Reads a non-negative integer; a missing field, another type or a negative value such as -1 is
// malformed, so the cast to quint64 cannot wrap.
quint64 number(const QCborMap& body, const char* key) {
  const QCborValue value = body.value(QLatin1String(key));
  if (!value.isInteger() || value.toInteger() < 0)
    throw RemoteError::malformed(QStringLiteral("%1 is not a count").arg(QLatin1String(key)));
  return quint64(value.toInteger());
}

quint64 nextConnectionNumber() {
  static quint64 next = 0;
  return ++next;
}

QCborMap valueReply(QCborValue value) {
  QCborMap body;
  body.insert(kValue, std::move(value));
  return body;
}

}  // namespace

ClientConnection::ClientConnection(QWebSocket* socket, ConnectionServices shared, const ConnectionLimits& limits,
                                   QObject* parent)
    : QObject(parent),
      m_services(shared.services),
      m_commits(shared.commits),
      m_pushes(shared.pushes),
      m_tokens(shared.tokens),
      m_scheduler(shared.scheduler),
      m_limits(limits),
      m_socket(socket),
      m_name(QStringLiteral("c%1").arg(nextConnectionNumber())),
      m_address(socket->peerAddress().toString()),
      m_lastHeard(std::chrono::steady_clock::now()),
      m_lastDrained(m_lastHeard),
      m_allUnfinishedBytes(shared.unfinishedBytes),
      m_accountCreationsByAddress(shared.accountCreations),
      m_hashing(shared.hashing),
      m_allQueuedReplyBytes(shared.queuedReplyBytes),
      m_accountCreations(std::make_unique<RateLimit>(limits.accountCreationsPerConnection, std::chrono::hours(1),
                                                     shared.services.clock)) {
  // The socket becomes a child, so it is destroyed along with this connection, after the
  // destructor's body has run.
  socket->setParent(this);
  connect(socket, &QWebSocket::binaryMessageReceived, this, &ClientConnection::onMessage);
  connect(socket, &QWebSocket::binaryFrameReceived, this,
          [this](const QByteArray& fragment, bool last) { onFrame(fragment.size(), last); });
  connect(socket, &QWebSocket::textMessageReceived, this, [this] {
    m_socket->close(QWebSocketProtocol::CloseCodeDatatypeNotSupported, QStringLiteral("binary frames only"));
  });
  connect(socket, &QWebSocket::pong, this, &ClientConnection::heard);
  // Bytes leaving the socket can end a backlog, so the waiting requests get another chance here;
  // otherwise a connection held back by its replies would stay stopped until something else woke
  // it.
  connect(socket, &QWebSocket::bytesWritten, this, [this] {
    countQueued();
    m_lastDrained = std::chrono::steady_clock::now();
    readyIfRunnable();
  });
  connect(socket, &QWebSocket::disconnected, this, &QObject::deleteLater);
  // Pings a few times a silence, so an app that only listens answers in time.
  m_watchdog.setInterval(std::max<std::chrono::milliseconds>(m_limits.silence / 4, std::chrono::milliseconds(10)));
  connect(&m_watchdog, &QTimer::timeout, this, &ClientConnection::watch);
  // With a silence of 60 s, say, it fires every 15 s, which leaves room for several pings before
  // the limit; the floor of 10 ms keeps a tiny limit from spinning the timer.
  m_watchdog.start();
}

// Returns this connection's share of the shared byte totals and removes it from the scheduler, the
// hashing turns and the push relay. Coroutines and commits still under way hold a QPointer and
// notice the end by themselves.
ClientConnection::~ClientConnection() {
  m_allQueuedReplyBytes -= m_queuedReplyBytes;
  forgetUnfinished();
  m_scheduler.forget(this);
  m_hashing.forget(this);
  m_pushes.connectionClosed(this);
  docdb::Engine& engine = m_services.database.engine();
  for (const auto& [request, listener] : m_listeners) engine.unlisten(listener);
}

void ClientConnection::heard() { m_lastHeard = std::chrono::steady_clock::now(); }

void ClientConnection::onFrame(qint64 bytes, bool lastOfMessage) {
  // A message sent in fragments must end within a silence of its first, and
  // the fragments waiting for their ends share one budget.
  if (lastOfMessage) return forgetUnfinished();
  // The clock starts at the first fragment and is not restarted by later ones, so trickling
  // fragments does not extend the time.
  if (!m_unfinished) m_unfinished = std::chrono::steady_clock::now();
  m_unfinishedBytes += bytes;
  m_allUnfinishedBytes += bytes;
  // The total is shared, so the connection dropped is the one whose fragment crossed the limit,
  // even if others hold most of the bytes.
  if (m_allUnfinishedBytes > m_limits.maxUnfinishedBytes) drop("unfinished messages filled the server's budget");
}

void ClientConnection::forgetUnfinished() {
  m_allUnfinishedBytes -= m_unfinishedBytes;
  m_unfinishedBytes = 0;
  m_unfinished.reset();
}

void ClientConnection::watch() {
  const Instant now = std::chrono::steady_clock::now();
  // Nothing arrives while a frame is half sent (a pong cannot pass it), so
  // an unfinished frame ends as a silence.
  if (now - m_lastHeard > m_limits.silence) return drop("it was silent");
  if (m_unfinished && now - *m_unfinished > m_limits.silence) return drop("its message stayed unfinished");
  // m_lastDrained moves when bytes are written or when a reply is sent with no backlog, so this
  // measures how long a backlog has stood still.
  if (repliesBacklogged() && now - m_lastDrained > m_limits.silence) return drop("it read none of its replies");
  m_socket->ping();
}

// Ends the connection without a closing handshake; later calls do nothing. The object stays alive
// until the event loop deletes it, so code that called drop can finish, and m_dropped keeps
// requests from running and replies from going out until then.
void ClientConnection::drop(const char* why) {
  if (m_dropped) return;
  m_dropped = true;
  qCInfo(lcConnection) << "dropped a connection:" << why;
  m_watchdog.stop();
  m_waiting.clear();
  m_waitingBytes = 0;
  forgetUnfinished();
  m_socket->abort();
  deleteLater();
}

// True past this connection's own cap, or past the shared cap if this connection has something
// queued. The queued > 0 test lets a connection with nothing left to write go on while others fill
// the shared total; without bytes to write it would get no bytesWritten signal to wake it again.
bool ClientConnection::repliesBacklogged() const {
  const qint64 queued = m_socket->bytesToWrite();
  return queued > m_limits.maxQueuedReplyBytes ||
         (queued > 0 && m_allQueuedReplyBytes > m_limits.maxAllQueuedReplyBytes);
}

// Replaces this connection's last counted size by the current one in the shared total: going from
// 300 to 100 queued bytes adds -200. The two numbers must change together, as the destructor
// subtracts m_queuedReplyBytes.
void ClientConnection::countQueued() {
  const qint64 queued = m_socket->bytesToWrite();
  m_allQueuedReplyBytes += queued - m_queuedReplyBytes;
  m_queuedReplyBytes = queued;
}

void ClientConnection::onMessage(const QByteArray& frame) {
  heard();
  forgetUnfinished();
  if (m_dropped) return;
  std::vector<Request> requests;
  try {
    // Decoded as a whole before anything is queued, so a malformed frame runs none of its
    // requests.
    requests = decodeRequests(frame);
  } catch (const RemoteError& error) {
    // Without well-formed ids there is nothing to answer: the app is not ours.
    qCWarning(lcConnection).noquote() << "closed a connection after a malformed frame:" << error.message();
    m_socket->close(QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("malformed frame"));
    return;
  }
  // A frame without requests has nothing to run, and the division below needs at least one.
  if (requests.empty()) return;
  if (qsizetype(m_waiting.size() + requests.size()) > m_limits.maxWaitingRequests ||
      m_waitingBytes + frame.size() > m_limits.maxWaitingBytes)
    return drop("it sent more requests than it let the server answer");
  // Each request is charged an equal part of the frame, rounded down: 100 bytes for 3 requests
  // count 33 each. runSlice subtracts the same stored share, so the total returns to zero when the
  // queue empties.
  const qint64 share = frame.size() / qint64(requests.size());
  for (Request& request : requests) {
    m_waitingBytes += share;
    m_waiting.push_back(Waiting{std::move(request), share});
  }
  readyIfRunnable();
}

// Decides only about the front request, so requests start in the order they arrived and a blocked
// one holds up those behind it.
bool ClientConnection::mayRunNext() {
  if (m_dropped || m_waiting.empty() || repliesBacklogged()) return false;
  const Request& next = m_waiting.front().request;
  // While commits are pending only another commit may start, so a read sent after a write runs
  // once that write has been settled.
  if (m_queuedWrites > 0 && next.op != kCommit) return false;
  const bool call = next.op == QStringLiteral("call") || isAccountRequest(next.op);
  if (!call) return true;
  if (m_runningCalls >= m_limits.maxRunningCalls) return false;
  // The hashing turn is asked for last, so a request held back by another condition does not ask
  // for one.
  return !hashesPassword(next.op) || m_hashing.mayStart(this, m_address);
}

void ClientConnection::turnCame() { readyIfRunnable(); }

// Repeats the conditions of mayRunNext for a hashing request at the front, except for mayStart
// itself. The two have to stay in step when a condition changes.
bool ClientConnection::readyToHash() const {
  if (m_dropped || m_waiting.empty() || repliesBacklogged() || m_queuedWrites > 0) return false;
  return hashesPassword(m_waiting.front().request.op) && m_runningCalls < m_limits.maxRunningCalls;
}

void ClientConnection::readyIfRunnable() {
  if (mayRunNext()) m_scheduler.ready(this);
}

// Runs up to budget requests and returns whether another could run now, stopping early when the
// front one is blocked.
bool ClientConnection::runSlice(int budget) {
  QPointer<ClientConnection> self(this);
  while (budget-- > 0 && mayRunNext()) {
    Request next = std::move(m_waiting.front().request);
    m_waitingBytes -= m_waiting.front().bytes;
    m_waiting.pop_front();
    handle(std::move(next));
    // If handling the request destroyed this connection, no member may be read any more, and
    // mayRunNext reads several; the QPointer tells.
    if (!self) return false;
  }
  return mayRunNext();
}

bool ClientConnection::mayCreateAccount() {
  // The connection's own limit is tried first, and && skips the address's limit when it refuses,
  // so a connection past its limit does not draw on what the address has left.
  return m_accountCreations->take(QString()) && m_accountCreationsByAddress.take(m_socket->peerAddress().toString());
}

void ClientConnection::handle(Request request) {
  const bool createsAccount =
      request.op == QStringLiteral("auth.signUp") || request.op == QStringLiteral("auth.signInAnonymously");
  if (createsAccount && !mayCreateAccount()) {
    // mayRunNext has already asked for a hashing turn for a sign-up, so a refusal here reports it
    // as passed instead of started. Anonymous sign-in hashes nothing and skips this.
    if (hashesPassword(request.op)) m_hashing.passed(this, m_address);
    return refuse(request.id, RemoteError(QStringLiteral("auth"), QStringLiteral("too-many-requests"),
                                          QStringLiteral("Too many new accounts from here; try again later.")));
  }
  // Callables and account operations wait on handlers and password hashes.
  if (request.op == QStringLiteral("call") || isAccountRequest(request.op)) {
    // Both counts are raised before the coroutine is spawned, so callFinished finds them raised
    // even if the coroutine ends at once.
    if (hashesPassword(request.op)) m_hashing.started(this, m_address);
    ++m_runningCalls;
    async::spawn(performLater(QPointer<ClientConnection>(this), std::move(request)), QStringLiteral("a request"));
    return;
  }
  try {
    if (request.op == kCommit) {
      queueCommit(request);
      return;
    }
    QCborMap body = perform(request);
    answer(request.id, std::move(body));
  } catch (...) {
    refuse(request.id, describe(std::current_exception()));
  }
}

void ClientConnection::callFinished(bool hashed) {
  --m_runningCalls;
  if (hashed) m_hashing.finished();
  readyIfRunnable();
}

// No token means a caller who is not signed in and gives nullopt, while a token that fails
// verification is an error: the app hears unauthenticated and the precise code goes to the log.
std::optional<auth::VerifiedIdToken> ClientConnection::verifiedCaller(const Request& request) const {
  if (!request.token) return std::nullopt;
  try {
    return m_tokens.verify(*request.token);
  } catch (const auth::AuthException& error) {
    qCInfo(lcConnection).noquote() << "refused an ID token:" << error.code();
    throw unauthenticated();
  }
}

docdb::Caller ClientConnection::callerOf(const Request& request) const {
  const std::optional<auth::VerifiedIdToken> caller = verifiedCaller(request);
  if (!caller) return docdb::Caller{};
  return docdb::Caller{false, caller->uid};
}

QCborMap ClientConnection::perform(const Request& request) {
  const QString& op = request.op;
  const QCborMap& body = request.body;
  docdb::Engine& engine = m_services.database.engine();
  if (op == QStringLiteral("doc.get")) {
    const docdb::Caller caller = callerOf(request);
    return valueReply(docdb::wire::encodeDocument(engine.getDocument(textField(body, "p"), caller)));
  }
  if (op == QStringLiteral("query.get")) {
    const docdb::Caller caller = callerOf(request);
    const docdb::QuerySpec shape = docdb::wire::decodeQuery(body.value(QStringLiteral("q")));
    return valueReply(docdb::wire::encodeDocuments(engine.runQuery(shape, caller)));
  }
  if (op == QStringLiteral("collection.list")) {
    const docdb::Caller caller = callerOf(request);
    return valueReply(docdb::wire::encodeDocuments(engine.listCollection(textField(body, "p"), caller)));
  }
  if (op == QStringLiteral("collection.search")) {
    const docdb::Caller caller = callerOf(request);
    // The minimum is taken on the unsigned value before narrowing, so 5000000000 becomes 1000
    // instead of overflowing int.
    const int limit = int(std::min<quint64>(number(body, "l"), 1000));
    return valueReply(
        docdb::wire::encodeDocuments(engine.search(textField(body, "p"), textField(body, "t"), limit, caller)));
  }
  if (op == QStringLiteral("doc.deleteTree")) {
    const docdb::Caller caller = callerOf(request);
    engine.recursiveDelete(textField(body, "p"), caller);
    return {};
  }
  if (op == QStringLiteral("doc.listen") || op == QStringLiteral("query.listen")) {
    listen(request);
    return {};
  }
  if (op == QStringLiteral("stream.close")) {
    closeStream(request);
    return {};
  }
  if (op == QStringLiteral("push.register")) {
    registerPushToken(request);
    return {};
  }
  if (op == QStringLiteral("push.unregister")) {
    unregisterPushToken(request);
    return {};
  }
  throw RemoteError(kRemoteDomain, QStringLiteral("invalid-argument"), QStringLiteral("Unknown operation."));
}

// Runs a callable or account operation to its end and answers it. The connection can be destroyed
// during either co_await, so self is tested again before the reply.
async::Task<> ClientConnection::performLater(QPointer<ClientConnection> self, Request request) {
  EndpointServices& services = self->m_services;
  // A hash's turn ends with it, whether or not the app is still there.
  HashingTurns& hashing = self->m_hashing;
  const bool hashed = hashesPassword(request.op);
  QCborMap reply;
  std::exception_ptr failure;
  try {
    if (request.op == QStringLiteral("call")) {
      const QString name = textField(request.body, "n");
      const QVariantMap data = request.body.value(QStringLiteral("d")).toMap().toVariantMap();
      const std::optional<QString> token = request.token;
      functions::CallOrigin origin{self->m_name, self->m_address};
      QVariantMap result = co_await services.callables.dispatch(name, data, token, std::move(origin));
      reply = valueReply(QCborMap::fromVariantMap(result));
    } else {
      const std::optional<auth::VerifiedIdToken> caller = self->verifiedCaller(request);
      reply = co_await performAccountRequest(services.auth, request, caller);
    }
  } catch (...) {
    // Kept rather than answered inside the catch, so success and failure pass the same check that
    // the connection still exists.
    failure = std::current_exception();
  }
  if (!self) {  // the app went away meanwhile
    if (hashed) hashing.finished();
    co_return;
  }
  if (failure) {
    self->refuse(request.id, describe(failure));
  } else {
    self->answer(request.id, std::move(reply));
  }
  // Comes after the reply, so that reply is already in the backlog figures when mayRunNext looks
  // at them.
  self->callFinished(hashed);
}

void ClientConnection::queueCommit(const Request& request) {
  docdb::PendingCommit commit;
  commit.caller = callerOf(request);
  QString writeId = textField(request.body, "w");
  // The id is what makes a write sent again apply once: an empty one would
  // answer a second, different write "ok" and drop it.
  if (writeId.isEmpty() || writeId.size() > 64) throw RemoteError::malformed(QStringLiteral("bad write id"));
  commit.ops = docdb::wire::decodeWrites(request.body.value(QStringLiteral("o")));
  if (request.body.contains(QStringLiteral("r")))
    commit.reads = docdb::wire::decodeReads(request.body.value(QStringLiteral("r")));
  QString who = commit.caller.uid.value_or(QString());
  const quint64 id = request.id;
  QPointer<ClientConnection> self(this);
  // Raised only after the caller, the write id and the operations have been accepted, so a commit
  // refused for one of them leaves no count behind; committed lowers it.
  ++m_queuedWrites;
  m_commits.enqueue(std::move(who), std::move(writeId), std::move(commit), [self, id](std::exception_ptr outcome) {
    if (self) self->committed(id, outcome);
  });
}

void ClientConnection::committed(quint64 id, std::exception_ptr outcome) {
  --m_queuedWrites;
  if (outcome) {
    refuse(id, describe(outcome));
  } else {
    answer(id, {});
  }
  readyIfRunnable();
}

void ClientConnection::listen(const Request& request) {
  // A second stream under the same id would make the events of the two indistinguishable, and
  // emplace would keep the old entry and leave the new listener untracked.
  if (m_listeners.contains(request.id)) throw RemoteError::malformed(QStringLiteral("stream id reused"));
  if (int(m_listeners.size()) >= m_limits.maxListeners)
    throw RemoteError(kRemoteDomain, QStringLiteral("resource-exhausted"),
                      QStringLiteral("Too many live listeners on one connection."));
  const docdb::Caller caller = callerOf(request);
  // The caller is fixed when the stream opens: the source hands back the same identity for as long
  // as the listener lives.
  const docdb::CallerSource source = [caller] { return caller; };
  docdb::Engine& engine = m_services.database.engine();
  const quint64 id = request.id;
  QPointer<ClientConnection> self(this);
  // The entry leaves the map before the failure is sent, so a later stream.close for this id finds
  // nothing and the id can be used again.
  const auto onError = [self, id](std::exception_ptr error) {
    if (!self) return;
    self->m_listeners.erase(id);
    Reply reply;
    reply.kind = Reply::Kind::StreamFailure;
    reply.id = id;
    reply.error = describe(error);
    self->send(reply);
  };
  const auto event = [self, id](QCborValue value) {
    if (!self) return;
    Reply reply;
    reply.kind = Reply::Kind::Event;
    reply.id = id;
    reply.body = valueReply(std::move(value));
    self->send(reply);
  };
  quint64 listener = 0;
  if (request.op == QStringLiteral("doc.listen")) {
    listener = engine.listenDocument(
        textField(request.body, "p"), source,
        [event](const docdb::DocumentPtr& doc) { event(docdb::wire::encodeDocument(doc)); }, onError);
  } else {
    const docdb::QuerySpec shape = docdb::wire::decodeQuery(request.body.value(QStringLiteral("q")));
    listener = engine.listenQuery(
        shape, source,
        [event](const std::vector<docdb::DocumentPtr>& docs) { event(docdb::wire::encodeDocuments(docs)); }, onError);
  }
  m_listeners.emplace(id, listener);
}

void ClientConnection::closeStream(const Request& request) {
  const auto found = m_listeners.find(number(request.body, "s"));
  // Closing an unknown stream is not an error, as the stream may have ended by failure while the
  // app's request was on its way.
  if (found == m_listeners.end()) return;
  m_services.database.engine().unlisten(found->second);
  m_listeners.erase(found);
}

namespace {

QString pushTokenOf(const Request& request) {
  const QString token = textField(request.body, "token");
  if (token.isEmpty() || token.size() > kMaxPushTokenLength)
    throw RemoteError::malformed(QStringLiteral("bad push token"));
  return token;
}

}  // namespace

void ClientConnection::registerPushToken(const Request& request) {
  const QString token = pushTokenOf(request);
  const std::optional<QString> uid = callerOf(request).uid;
  if (!uid) throw unauthenticated();
  m_pushes.registerToken(token, *uid, this);
  if (m_services.pushTokenRegistered) m_services.pushTokenRegistered(token, *uid);
}

void ClientConnection::unregisterPushToken(const Request& request) {
  const QString token = pushTokenOf(request);
  m_pushes.unregisterToken(token, callerOf(request).uid, this);
}

void ClientConnection::sendPush(const QCborMap& delivery) {
  Reply reply;
  reply.kind = Reply::Kind::Push;
  reply.body = delivery;
  send(reply);
}

void ClientConnection::send(const Reply& reply) {
  if (m_dropped) return;
  // Measured before the new reply is added, so one large reply on an idle socket does not get the
  // app dropped. With a cap of 1 MB, say, a connection already behind is dropped once more than 8
  // MB wait.
  const bool waiting = repliesBacklogged();
  // With no backlog beforehand the drain clock restarts, so the silence in watch counts from when
  // replies began to pile up and not from some older write.
  if (!waiting) m_lastDrained = std::chrono::steady_clock::now();
  m_socket->sendBinaryMessage(encodeReply(reply));
  countQueued();
  // Requests stop running past the cap; live listeners' events do not, so
  // an app that reads nothing is dropped before they pile up.
  if (waiting && m_socket->bytesToWrite() > 8 * m_limits.maxQueuedReplyBytes) drop("its unread replies piled up");
}

void ClientConnection::answer(quint64 id, QCborMap body) {
  Reply reply;
  reply.kind = Reply::Kind::Result;
  reply.id = id;
  reply.body = std::move(body);
  send(reply);
}

void ClientConnection::refuse(quint64 id, const RemoteError& error) {
  Reply reply;
  reply.kind = Reply::Kind::Failure;
  reply.id = id;
  reply.error = error;
  send(reply);
}

}  // namespace qv::platform::remote
