#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QTcpServer;

namespace qv::backend::files {

// One request as the handler sees it.
struct HttpRequest {
  QByteArray method;  // "GET", "PUT", "POST"
  QByteArray target;  // as sent: path and query
  QString argument;   // the decoded "<arg>" segment of the route, if any
  QUrlQuery query;
  QHash<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;

  QByteArray header(const QByteArray& lowerCaseName) const { return headers.value(lowerCaseName); }
};

struct HttpResponse {
  int status = 200;
  QByteArray contentType;
  QByteArray body;
  QList<std::pair<QByteArray, QByteArray>> headers;

  HttpResponse() = default;
  explicit HttpResponse(int code) : status(code) {}
  HttpResponse(int code, QByteArray type, QByteArray content)
      : status(code), contentType(std::move(type)), body(std::move(content)) {}
  HttpResponse& setHeader(QByteArray name, QByteArray value) {
    headers.append({std::move(name), std::move(value)});
    return *this;
  }
};

class HttpConnection;

// Answers one request, at once or later (an asynchronous handler keeps a
// copy); the first answer counts, and an answer after the client went away
// is dropped.
class HttpResponder {
 public:
  struct Slot;
  explicit HttpResponder(std::shared_ptr<Slot> slot) : m_slot(std::move(slot)) {}
  void respond(HttpResponse response) const;

 private:
  std::shared_ptr<Slot> m_slot;
};

// Decides from the request line and headers alone, before a byte of the
// body is read: how many body bytes the request may carry, or the answer
// that ends it at once.
using HeadCheck = std::function<std::variant<qint64, HttpResponse>(const HttpRequest& head)>;
using HttpHandler = std::function<void(const HttpRequest& request, HttpResponder responder)>;

// A small HTTP/1.1 server, on the loopback interface at a port the system
// picks unless told otherwise (HttpAddressing), that bounds what a request may make it hold: the request line and
// headers to 16 KiB, the body to what its route accepts. A declared length
// over the route's bound is refused with 413 before the body is read, a
// chunked body as soon as it passes the bound, and the socket reads at most
// 64 KiB ahead. A request whose Host is not this server's own address and
// port is refused (421). One request per connection; idle connections are
// closed.
// Where the HTTP server listens, and the origin others reach it at. By
// default the loopback interface, and the addresses handed out are that
// address itself. On a server machine the settings name a front door (a
// TLS proxy in front of the port, on this machine or another, which then
// reaches a named address of this one): the addresses handed out start
// with its origin, whatever a request says, so they work from other
// machines.
struct HttpAddressing {
  QHostAddress address = QHostAddress(QHostAddress::LocalHost);
  quint16 port = 0;  // 0: any free port
  std::optional<QUrl> publicOrigin;
};

class LoopbackHttpServer {
 public:
  static constexpr qsizetype kMaxHeadBytes = 16 * 1024;
  static constexpr qint64 kReadAheadBytes = 64 * 1024;
  static constexpr int kMaxConnections = 64;

  // Throws std::runtime_error when it cannot listen.
  LoopbackHttpServer();
  explicit LoopbackHttpServer(HttpAddressing addressing);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  quint16 port() const { return m_port; }
  // The public origin, else "http://<address>:<port>" ("http://127.0.0.1:<port>"
  // on loopback): what the addresses handed out start with.
  QUrl baseUrl() const;
  // The Host header of the listening address, "127.0.0.1:<port>" on
  // loopback. A request must carry it or the public origin's host and port.
  QByteArray hostHeader() const;
  bool acceptsHost(const QByteArray& host) const;

  // A route by method and path; a last segment "<arg>" matches any one
  // segment, handed over decoded as HttpRequest::argument. Without a head
  // check the route takes no body.
  void route(QByteArray method, const QString& path, HeadCheck check, HttpHandler handler);
  void route(QByteArray method, const QString& path, qint64 maxBodyBytes, HttpHandler handler);

  struct Route {
    QByteArray method;
    QStringList segments;
    bool withArgument = false;
    HeadCheck check;
    HttpHandler handler;
  };
  // The route for a request target, or the status that refuses it (404, 405).
  std::variant<const Route*, int> resolve(const QByteArray& method, const QByteArray& target, QString* argument) const;

 private:
  void accept();

  std::unique_ptr<QTcpServer> m_server;
  QHostAddress m_address;
  std::optional<QUrl> m_publicOrigin;
  std::vector<Route> m_routes;
  quint16 m_port = 0;
  QSet<HttpConnection*> m_connections;  // open ones; each removes itself when deleted
  friend class HttpConnection;
};

}  // namespace qv::backend::files
