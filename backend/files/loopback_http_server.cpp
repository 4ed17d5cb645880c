/*
 * Serves HTTP/1.0 and 1.1 over Qt sockets, one request per connection, driven by socket and timer
 * signals. Each accepted socket gets an HttpConnection, a state machine that parses the head,
 * finds the route, asks the route's check for a body limit, reads the body and calls the handler.
 * The handler answers through an HttpResponder, at once or later, and the connection closes after
 * the answer. Refusals take the same way out through respond(). The server owns the connections
 * through m_connections, and they use its routes by pointer, so it must outlive them.
 */
#include "backend/files/loopback_http_server.h"

#include <sys/socket.h>

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>
#include <string>

namespace qv::backend::files {

namespace {

constexpr qsizetype kMaxChunkLine = 1024;
// Restarted whenever bytes arrive, so it limits silence and not the length of an upload.
constexpr int kIdleMs = 30'000;
// How long a handler may hold its responder before the client gets a 503.
constexpr int kHandlerMs = 60'000;
constexpr int kDrainMs = 2'000;
// 8 << 20 is 8388608 bytes, the most that is read and dropped after an answer before the
// connection is cut.
constexpr qint64 kMaxDrainBytes = 8 << 20;

// The text is informational; clients go by the number, so an unlisted status still works with the
// default.
QByteArray reason(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 421: return "Misdirected Request";
    case 417: return "Expectation Failed";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// The characters HTTP allows in methods and header names. Spaces, colons and control characters
// fail, and so does empty text.
bool isToken(const QByteArray& text) {
  if (text.isEmpty()) return false;
  for (const char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
    if (!ok) return false;
  }
  return true;
}

// A decimal length as HTTP writes it: digits only, no sign, bounded.
std::optional<qint64> parseLength(const QByteArray& text) {
  // Eighteen digits reach at most 999999999999999999, which fits a qint64; nineteen could overflow
  // the sum below.
  if (text.isEmpty() || text.size() > 18) return std::nullopt;
  qint64 value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// The QPointer turns null when the connection is deleted, so a responder kept by a slow handler
// never points at a dead object.
struct HttpResponder::Slot {
  QPointer<HttpConnection> connection;
};

// One client connection: reads one request within its bounds, hands it to
// its route and writes the answer.
class HttpConnection : public QObject {
 public:
  HttpConnection(LoopbackHttpServer& server, QTcpSocket* socket) : m_server(server), m_socket(socket) {
    // As a child of the connection, the socket is deleted with it.
    m_socket->setParent(this);
    // Bounds what Qt reads ahead. While a handler runs nothing is taken out, so TCP itself holds
    // back a client that keeps sending.
    m_socket->setReadBufferSize(LoopbackHttpServer::kReadAheadBytes);
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { timedOut(); });
    QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] { readSome(); });
    QObject::connect(m_socket, &QTcpSocket::disconnected, this, [this] { finish(); });
    QObject::connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { written(); });
    m_timer.start(kIdleMs);
    m_server.m_connections.insert(this);
  }
  ~HttpConnection() override { m_server.m_connections.remove(this); }

  // The first answer wins. Later calls are ignored, which lets a timeout, a failing handler and a
  // late responder all call this without coordinating.
  void respond(HttpResponse response) {
    if (m_state == State::Answered || m_state == State::Done) return;
    // Handling is entered once the whole body is in, so any other state here means that the client
    // may still be sending.
    const bool complete = m_state == State::Handling;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (!response.contentType.isEmpty()) out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    out += "\r\n";
    out += response.body;
    // Set before the write, because written() acts in this state alone.
    m_state = State::Answered;
    // A request refused before its body arrived: stop sending, then read and
    // drop what the client still sends for a moment, so it sees the answer
    // instead of a reset connection.
    m_drain = !complete;
    m_buffer.clear();
    m_body.clear();
    m_socket->write(out);
    m_timer.start(kDrainMs);
  }

 private:
  enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Handling, Answered, Done };

  void refuse(int status) { respond(HttpResponse(status)); }

  void readSome() {
    if (m_state == State::Answered || m_state == State::Done) {
      // Draining: read and forget, never keep.
      m_drained += m_socket->readAll().size();
      if (m_drained > kMaxDrainBytes) m_socket->abort();
      return;
    }
    if (m_state == State::Handling) return;  // one request per connection: the rest waits unread
    // The read size equals the socket's buffer limit, so one call empties it. Bytes left behind
    // would wait until new data raised readyRead again.
    m_buffer.append(m_socket->read(LoopbackHttpServer::kReadAheadBytes));
    m_timer.start(kIdleMs);
    process();
  }

  // Runs through as many states as the buffered bytes allow, since one read can hold a head, a
  // body and more. It returns when a state needs more bytes, or when the request was refused or
  // dispatched, and resumes in the same state on the next read.
  void process() {
    for (;;) {
      switch (m_state) {
        case State::Head:
          if (!readHead()) return;
          break;
        case State::Body: {
          // With a length of 0 nothing is wanted and the request is dispatched at once, which is
          // how a GET without a body gets through.
          const qint64 wanted = m_length - m_body.size();
          m_body.append(m_buffer.left(wanted));
          m_buffer.remove(0, qMin<qsizetype>(wanted, m_buffer.size()));
          if (m_body.size() < m_length) return;
          dispatch();
          return;
        }
        case State::ChunkSize: {
          const qsizetype end = m_buffer.indexOf("\r\n");
          if (end < 0) {
            // No line end yet is normal when a read stops mid-line; the bound keeps such a line
            // from growing without end.
            if (m_buffer.size() > kMaxChunkLine) refuse(400);
            return;
          }
          QByteArray line = m_buffer.left(end);
          m_buffer.remove(0, end + 2);
          // Chunk extensions are dropped: "1a;name=x" becomes "1a", a chunk of 26 bytes.
          if (const qsizetype ext = line.indexOf(';'); ext >= 0) line.truncate(ext);
          line = line.trimmed();
          bool ok = false;
          // Fifteen hex digits are 60 bits, so the size fits a qint64 and can be added to the
          // body's size without overflow.
          const qint64 size = line.size() <= 15 ? line.toLongLong(&ok, 16) : -1;
          // toLongLong would accept a sign, which a chunk size may not have.
          if (!ok || size < 0 || line.startsWith('+') || line.startsWith('-')) return refuse(400);
          // The limit covers the sum of the chunks and is checked before the data arrives: with a
          // limit of 10 and 6 bytes held, a chunk of 5 makes 11 and is refused.
          if (m_body.size() + size > m_limit) return refuse(413);
          m_chunkLeft = size;
          // A chunk of size 0 ends the body; trailer lines may still follow.
          m_state = size == 0 ? State::Trailers : State::ChunkData;
          break;
        }
        case State::ChunkData: {
          const qint64 take = qMin<qint64>(m_chunkLeft, m_buffer.size());
          m_body.append(m_buffer.left(take));
          m_buffer.remove(0, take);
          m_chunkLeft -= take;
          if (m_chunkLeft > 0) return;
          m_state = State::ChunkEnd;
          break;
        }
        case State::ChunkEnd:
          // The line end after a chunk can be split between two reads, so both bytes are awaited
          // before they are judged.
          if (m_buffer.size() < 2) return;
          if (!m_buffer.startsWith("\r\n")) return refuse(400);
          m_buffer.remove(0, 2);
          m_state = State::ChunkSize;
          break;
        case State::Trailers: {
          const qsizetype end = m_buffer.indexOf("\r\n");
          if (end < 0) {
            if (m_buffer.size() > LoopbackHttpServer::kMaxHeadBytes) refuse(431);
            return;
          }
          m_buffer.remove(0, end + 2);
          // An empty line closes the trailers. Those before it are discarded and never reach the
          // handler.
          if (end == 0) {
            dispatch();
            return;
          }
          break;
        }
        case State::Handling:
        case State::Answered:
        case State::Done: return;
      }
    }
  }

  // False while the head is incomplete (or was refused).
  bool readHead() {
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0) {
      if (m_buffer.size() > LoopbackHttpServer::kMaxHeadBytes) refuse(431);
      return false;
    }
    // The size is checked again here because the end of an oversized head can arrive in the same
    // read that crosses the bound.
    if (end > LoopbackHttpServer::kMaxHeadBytes) {
      refuse(431);
      return false;
    }
    const QList<QByteArray> lines = m_buffer.left(end).split('\n');
    m_buffer.remove(0, end + 4);
    const QList<QByteArray> requestLine = QByteArray(lines[0]).chopped(lines[0].endsWith('\r') ? 1 : 0).split(' ');
    // The target must be a path, so the forms with a full URL or "*" are refused, as is a line
    // with extra spaces.
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || !requestLine[1].startsWith('/') ||
        (requestLine[2] != "HTTP/1.1" && requestLine[2] != "HTTP/1.0")) {
      refuse(400);
      return false;
    }
    m_request.method = requestLine[0];
    m_request.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
      QByteArray line = lines[i];
      if (line.endsWith('\r')) line.chop(1);
      const qsizetype colon = line.indexOf(':');
      // Folded lines and names with spaces are refused: they hide headers.
      if (colon <= 0 || !isToken(line.left(colon))) {
        refuse(400);
        return false;
      }
      // Header names ignore case, so they are kept in lower case, and lookups must use lower case
      // too.
      const QByteArray name = line.left(colon).toLower();
      const QByteArray value = line.mid(colon + 1).trimmed();
      if (m_request.headers.contains(name)) {
        // These headers decide routing, framing or origin, where two values would leave it open
        // which one holds. Repeats of others are joined: "a" and "b" become "a, b".
        if (name == "host" || name == "content-length" || name == "transfer-encoding" || name == "origin") {
          refuse(400);
          return false;
        }
        m_request.headers[name] += ", " + value;
      } else {
        m_request.headers.insert(name, value);
      }
    }
    const QByteArray host = m_request.header("host");
    if (host.isEmpty()) {
      refuse(400);
      return false;
    }
    // Checked before any route sees the request. A web page whose own host name resolves to this
    // address sends that name as Host and gets no further.
    if (!m_server.acceptsHost(host)) {
      refuse(421);
      return false;
    }
    // An unknown path or method is answered from the head alone, without waiting for the body.
    const auto resolved = m_server.resolve(m_request.method, m_request.target, &m_request.argument);
    if (const int* status = std::get_if<int>(&resolved)) {
      refuse(*status);
      return false;
    }
    m_route = std::get<const LoopbackHttpServer::Route*>(resolved);
    if (const qsizetype q = m_request.target.indexOf('?'); q >= 0)
      m_request.query = QUrlQuery(QString::fromUtf8(m_request.target.mid(q + 1)));
    // The check sees method, headers, argument and query but no body, and returns either the body
    // limit or a final answer. A route without a check allows no body.
    const auto decided = m_route->check ? m_route->check(m_request) : std::variant<qint64, HttpResponse>(qint64(0));
    if (const HttpResponse* answer = std::get_if<HttpResponse>(&decided)) {
      respond(*answer);
      return false;
    }
    m_limit = std::get<qint64>(decided);
    const QByteArray encoding = m_request.header("transfer-encoding");
    const QByteArray length = m_request.header("content-length");
    if (!encoding.isEmpty()) {
      if (!length.isEmpty()) {  // both: the framing is ambiguous (request smuggling)
        refuse(400);
        return false;
      }
      // Chunked is the one encoding decoded here; a list such as "gzip, chunked" gets 501.
      if (encoding.toLower() != "chunked") {
        refuse(501);
        return false;
      }
      // Asked last, after the refusals above, so a client that waits for permission is not told to
      // send a body that would be turned away.
      if (!continueIfAsked()) return false;
      m_state = State::ChunkSize;
      return true;
    }
    // Neither a length nor an encoding means a request without a body.
    const std::optional<qint64> declared = length.isEmpty() ? std::optional<qint64>(0) : parseLength(length);
    if (!declared) {
      refuse(400);
      return false;
    }
    if (*declared > m_limit) {
      refuse(413);
      return false;
    }
    if (!continueIfAsked()) return false;
    m_length = *declared;
    m_body.reserve(m_length);  // within the route's bound
    m_state = State::Body;
    return true;
  }

  // Returns false when it has refused the request. The interim 100 is written directly and leaves
  // the state alone, so the real answer can still follow.
  bool continueIfAsked() {
    const QByteArray expect = m_request.header("expect").toLower();
    if (expect.isEmpty()) return true;
    if (expect != "100-continue") {
      refuse(417);
      return false;
    }
    m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    return true;
  }

  void dispatch() {
    // Set before the handler runs, since a handler may answer before it returns and respond()
    // tells from the state that the body is complete.
    m_state = State::Handling;
    m_request.body = std::move(m_body);
    m_body = QByteArray();
    // Bytes that came behind the request are dropped; no second request is served on this
    // connection.
    m_buffer.clear();
    m_timer.start(kHandlerMs);
    auto slot = std::make_shared<HttpResponder::Slot>();
    // Handlers may copy the responder and answer after returning; the slot is shared by the
    // copies.
    slot->connection = this;
    try {
      m_route->handler(m_request, HttpResponder(slot));
    } catch (const std::exception& error) {
      qWarning("[http] a handler failed: %s", error.what());
      // Has no effect if the handler had already answered before it threw.
      respond(HttpResponse(500));
    }
  }

  void written() {
    // Also called after the interim 100, which the state test ignores. bytesToWrite holds back the
    // close until the answer has left Qt's buffer.
    if (m_state != State::Answered || m_socket->bytesToWrite() > 0) return;
    // Closing with unread input can make the system reset the connection and lose the answer.
    // Shutting down just the sending side ends the answer for the client while readSome() goes on
    // draining, until the client closes, the timer fires or the byte bound is passed.
    if (m_drain) {
      ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
      m_state = State::Done;
      return;
    }
    m_state = State::Done;
    m_socket->disconnectFromHost();
  }

  void timedOut() {
    switch (m_state) {
      case State::Answered:
      case State::Done: m_socket->abort(); return;
      // The handler is not stopped; its own answer, should it come later, is ignored.
      case State::Handling: respond(HttpResponse(503)); return;
      // The client went silent partway through its head or body.
      default: respond(HttpResponse(408)); return;
    }
  }

  // Runs inside a signal of the socket, which is a child of this object, so the deletion is put
  // off until control is back in the event loop.
  void finish() {
    m_state = State::Done;
    m_timer.stop();
    deleteLater();
  }

  LoopbackHttpServer& m_server;
  QTcpSocket* m_socket;
  QTimer m_timer;
  State m_state = State::Head;
  QByteArray m_buffer;
  QByteArray m_body;
  HttpRequest m_request;
  // Points into the server's route list, so that entry must stay in place until the handler has
  // been called.
  const LoopbackHttpServer::Route* m_route = nullptr;
  // The largest body the route accepts, in bytes, for declared lengths and chunked bodies alike.
  qint64 m_limit = 0;
  qint64 m_length = 0;
  qint64 m_chunkLeft = 0;
  qint64 m_drained = 0;
  // True when the answer went out before the request was fully read.
  bool m_drain = false;
};

void HttpResponder::respond(HttpResponse response) const {
  // If the client has gone, the answer is silently dropped.
  if (m_slot && m_slot->connection) m_slot->connection->respond(std::move(response));
}

LoopbackHttpServer::LoopbackHttpServer() : LoopbackHttpServer(HttpAddressing{}) {}

LoopbackHttpServer::LoopbackHttpServer(HttpAddressing addressing)
    : m_server(std::make_unique<QTcpServer>()),
      m_address(addressing.address),
      m_publicOrigin(std::move(addressing.publicOrigin)) {
  if (!m_server->listen(m_address, addressing.port))
    throw std::runtime_error("the HTTP server cannot listen at " + m_address.toString().toStdString() + ":" +
                             std::to_string(addressing.port) + ": " + m_server->errorString().toStdString());
  // Read back from the socket, because asking for port 0 lets the system choose one.
  m_port = m_server->serverPort();
  QObject::connect(m_server.get(), &QTcpServer::newConnection, [this] { accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Stops new connections first. Each delete below takes its connection out of the set through the
  // destructor, which is what ends the loop.
  m_server->close();
  // The server owns its connections through this set, not as QObject
  // children: the QTcpServer has children of its own (its socket engine,
  // pending sockets) that are no connections.
  while (!m_connections.isEmpty()) delete *m_connections.begin();
}

QUrl LoopbackHttpServer::baseUrl() const {
  return m_publicOrigin ? *m_publicOrigin : QUrl(QStringLiteral("http://") + QString::fromLatin1(hostHeader()));
}

// The port is always included, and an IPv6 address gets brackets so that its colons are not taken
// for the one before the port.
QByteArray LoopbackHttpServer::hostHeader() const {
  const QString host = m_address.protocol() == QAbstractSocket::IPv6Protocol
                           ? QStringLiteral("[%1]").arg(m_address.toString())
                           : m_address.toString();
  return host.toLatin1() + ":" + QByteArray::number(m_port);
}

// The address listened on stays valid even when a public origin is set.
bool LoopbackHttpServer::acceptsHost(const QByteArray& host) const {
  if (host == hostHeader()) return true;
  if (!m_publicOrigin) return false;
  // QUrl reports -1 when the origin names no port, and then the Host must carry none either.
  const int port = m_publicOrigin->port();
  const QByteArray authority =
      m_publicOrigin->host(QUrl::FullyEncoded).toUtf8() + (port == -1 ? QByteArray() : ":" + QByteArray::number(port));
  return host.compare(authority, Qt::CaseInsensitive) == 0;
}

// "/upload/<arg>" is kept as the segment "upload" plus an argument. The placeholder counts in last
// place alone; elsewhere it would be matched as literal text.
void LoopbackHttpServer::route(QByteArray method, const QString& path, HeadCheck check, HttpHandler handler) {
  Route route{std::move(method), path.split(u'/', Qt::SkipEmptyParts), false, std::move(check), std::move(handler)};
  if (!route.segments.isEmpty() && route.segments.last() == QLatin1String("<arg>")) {
    route.withArgument = true;
    route.segments.removeLast();
  }
  m_routes.push_back(std::move(route));
}

// Wraps a fixed limit as a check, so both kinds of route take the same path through readHead().
void LoopbackHttpServer::route(QByteArray method, const QString& path, qint64 maxBodyBytes, HttpHandler handler) {
  route(
      std::move(method), path,
      [maxBodyBytes](const HttpRequest&) { return std::variant<qint64, HttpResponse>(maxBodyBytes); },
      std::move(handler));
}

std::variant<const LoopbackHttpServer::Route*, int> LoopbackHttpServer::resolve(const QByteArray& method,
                                                                                const QByteArray& target,
                                                                                QString* argument) const {
  QByteArray path = target;
  if (const qsizetype q = path.indexOf('?'); q >= 0) path.truncate(q);
  if (const qsizetype f = path.indexOf('#'); f >= 0) path.truncate(f);
  // Split before decoding, so an encoded slash stays inside its segment: "/files/a%2Fb" has two
  // segments and the argument "a/b".
  const QList<QByteArray> raw = path.split('/');
  QList<QByteArray> segments;
  for (const QByteArray& segment : raw) {
    // Empty segments are skipped, so doubled or trailing slashes make no difference. "/files/"
    // therefore lacks its argument and is a 404.
    if (!segment.isEmpty()) segments.append(segment);
  }
  bool pathKnown = false;
  for (const Route& route : m_routes) {
    const qsizetype expected = route.segments.size() + (route.withArgument ? 1 : 0);
    if (segments.size() != expected) continue;
    bool same = true;
    for (qsizetype i = 0; i < route.segments.size() && same; ++i)
      same = QString::fromUtf8(QByteArray::fromPercentEncoding(segments[i])) == route.segments[i];
    if (!same) continue;
    // Remembers that some route has this path, so a wrong method gives 405 instead of 404. The
    // search goes on, as a later route may have the same path with the right method.
    pathKnown = true;
    if (route.method != method) continue;
    if (argument)
      *argument = route.withArgument ? QString::fromUtf8(QByteArray::fromPercentEncoding(segments.last())) : QString();
    return &route;
  }
  return pathKnown ? 405 : 404;
}

void LoopbackHttpServer::accept() {
  // One signal can stand for several waiting connections, so the queue is emptied.
  while (QTcpSocket* socket = m_server->nextPendingConnection()) {
    if (m_connections.size() >= kMaxConnections) {
      // Over the limit the connection is cut without an HTTP answer.
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // The constructor enters the object in m_connections. It is deleted by finish() once the
    // socket disconnects, or by the server's destructor.
    new HttpConnection(*this, socket);  // lives in m_connections until it ends
  }
}

}  // namespace qv::backend::files
