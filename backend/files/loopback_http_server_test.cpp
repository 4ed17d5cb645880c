/*
 * Sends hand-written HTTP requests over real sockets and checks the status each one ends in. The
 * upload tests share a fixture: the store grants a ticket, its token goes into a PUT head, and
 * rawRequest sends that from a thread of its own while the test thread runs the event loop that
 * lets the server answer. After a refusal they may look in the store for the ticket's file, or
 * send a body that fits with the same ticket. The last two tests set up a bare LoopbackHttpServer
 * with routes of their own and use no store.
 */
#include "backend/files/loopback_http_server.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "backend/files/file_server.h"
#include "backend/files/file_store.h"
#include "backend/files/raw_http_client.h"
#include "platform/async/testing/fake_clock.h"

namespace qv::backend::files {
namespace {

using testing::BodyMode;
using testing::peakMemoryKiB;
using testing::rawRequest;

constexpr qint64 kMiB = 1024 * 1024;

class HostileUploadTest : public ::testing::Test {
 protected:
  // `framing` is one or more header lines without the final line break, which is added here with
  // the blank line. Two headers are passed joined by "\r\n". An empty `host` stands for the
  // server's own address and port.
  QByteArray head(const UploadTicket& ticket, const QByteArray& framing, const QByteArray& host = {}) {
    return "PUT /upload/" + ticket.token.toLatin1() +
           " HTTP/1.1\r\nHost: " + (host.isEmpty() ? server.http().hostHeader() : host) +
           "\r\nContent-Type: image/jpeg\r\n" + framing + "\r\n\r\n";
  }

  // The order of these members matters: the store needs the directory and the clock, the server
  // needs the store, and they are destroyed in reverse.
  QTemporaryDir dir;
  platform::async::FakeClock clock{std::chrono::system_clock::time_point(std::chrono::hours(500000))};
  FileStore store{dir.filePath("files"), clock};
  FileServer server{store};
};

// The attack: declare a gigabyte and send as much as the server takes. The
// server answers 413 from the headers alone and never holds the body.
TEST_F(HostileUploadTest, ADeclaredLengthOverTheTicketIsRefusedBeforeTheBodyIsRead) {
  const UploadTicket ticket = store.grantUpload("image/jpeg", kMiB);
  // Resets the peak to the present use, so that the growth below counts this request and not what
  // ran earlier in the process.
  const qint64 before = peakMemoryKiB(true);
  // 1073741824 bytes is 1024 MiB against a ticket for 1 MiB. The client is ready to send 256 MiB
  // but stops once an answer is there.
  const auto answer =
      rawRequest(server.http().port(), head(ticket, "Content-Length: 1073741824"), BodyMode::Plain, 256 * kMiB);
  const qint64 growth = peakMemoryKiB() - before;
  EXPECT_EQ(answer.status, 413) << answer.text.toStdString();
  EXPECT_LT(growth, 32 * 1024) << "peak memory grew by " << growth << " KiB";
  // Counts what the socket took, not what the server read, so a refusal from the headers can still
  // leave some pieces sent.
  EXPECT_LT(answer.bodyBytesSent, 64 * kMiB);
  EXPECT_FALSE(store.read(ticket.fileName)) << "nothing was stored";
  // The ticket still takes an upload that keeps to it.
  const auto fits = rawRequest(server.http().port(), head(ticket, "Content-Length: 65536"), BodyMode::Plain, 65536);
  EXPECT_EQ(fits.status, 201) << fits.text.toStdString();
}

TEST_F(HostileUploadTest, AChunkedBodyIsCutOffOnceItPassesTheTicket) {
  const UploadTicket ticket = store.grantUpload("image/jpeg", kMiB);
  const qint64 before = peakMemoryKiB(true);
  // No length is declared here, so only counting can end it: sixteen pieces of 64 KiB make exactly
  // 1 MiB and the seventeenth passes it.
  const auto answer =
      rawRequest(server.http().port(), head(ticket, "Transfer-Encoding: chunked"), BodyMode::Chunked, 256 * kMiB);
  const qint64 growth = peakMemoryKiB() - before;
  EXPECT_EQ(answer.status, 413) << answer.text.toStdString();
  EXPECT_LT(growth, 32 * 1024) << "peak memory grew by " << growth << " KiB";
  EXPECT_LT(answer.bodyBytesSent, 64 * kMiB);
  EXPECT_FALSE(store.read(ticket.fileName));

  const auto fits =
      rawRequest(server.http().port(), head(ticket, "Transfer-Encoding: chunked"), BodyMode::Chunked, 128 * 1024);
  EXPECT_EQ(fits.status, 201) << fits.text.toStdString();
  // Two chunks of 64 KiB were sent; the exact size shows that the chunk framing is not stored with
  // the data.
  EXPECT_EQ(store.read(ticket.fileName)->bytes.size(), 128 * 1024);
}

TEST_F(HostileUploadTest, AnUnknownTicketOrTypeIsRefusedBeforeTheBody) {
  const UploadTicket ticket = store.grantUpload("image/jpeg", kMiB);
  UploadTicket unknown = ticket;
  unknown.token = QStringLiteral("no-such-ticket");
  // No body is sent at all, so an answer can only come from the headers.
  EXPECT_EQ(rawRequest(server.http().port(), head(unknown, "Content-Length: 1073741824")).status, 404);
  // Written out because head() names image/jpeg itself. Nine bytes fit the ticket, which leaves
  // the type as the reason to refuse.
  const QByteArray wrongType = "PUT /upload/" + ticket.token.toLatin1() +
                               " HTTP/1.1\r\nHost: " + server.http().hostHeader() +
                               "\r\nContent-Type: text/html\r\nContent-Length: 9\r\n\r\n";
  EXPECT_EQ(rawRequest(server.http().port(), wrongType).status, 415);
}

TEST_F(HostileUploadTest, ForeignHostsAreRefused) {
  // The ticket allows just the four bytes declared below, so the host alone accounts for the 421.
  const UploadTicket ticket = store.grantUpload("image/jpeg", 4);
  const QByteArray port = QByteArray::number(server.http().port());
  for (const QByteArray& host : {"evil.example:" + port, "localhost:" + port, QByteArray("127.0.0.1"),
                                 "127.0.0.1:" + QByteArray::number(server.http().port() + 1), "[::1]:" + port}) {
    EXPECT_EQ(rawRequest(server.http().port(), head(ticket, "Content-Length: 4", host), BodyMode::Plain, 4).status, 421)
        << host.toStdString();
  }
  const QByteArray noHost = "GET /files/x HTTP/1.1\r\n\r\n";
  EXPECT_EQ(rawRequest(server.http().port(), noHost).status, 400);
  EXPECT_FALSE(store.read(ticket.fileName));
}

TEST_F(HostileUploadTest, MalformedFramingIsRefused) {
  const UploadTicket ticket = store.grantUpload("image/jpeg", kMiB);
  const quint16 port = server.http().port();
  EXPECT_EQ(rawRequest(port, head(ticket, "Content-Length: 4\r\nTransfer-Encoding: chunked")).status, 400)
      << "both framings";
  EXPECT_EQ(rawRequest(port, head(ticket, "Content-Length: 4\r\nContent-Length: 5")).status, 400);
  EXPECT_EQ(rawRequest(port, head(ticket, "Content-Length: -1")).status, 400);
  EXPECT_EQ(rawRequest(port, head(ticket, "Content-Length: 0x10")).status, 400);
  // A well-formed coding that is not supported gets 501, unlike the contradictory or unreadable
  // lengths above.
  EXPECT_EQ(rawRequest(port, head(ticket, "Transfer-Encoding: gzip")).status, 501);
  // 20 KiB of padding takes the head past kMaxHeadBytes, which is 16 KiB.
  EXPECT_EQ(rawRequest(port, head(ticket, "X-Padding: " + QByteArray(20 * 1024, 'a'))).status, 431);
  EXPECT_EQ(rawRequest(port, "GARBAGE\r\n\r\n").status, 400);
  EXPECT_EQ(rawRequest(port, "DELETE /files/x HTTP/1.1\r\nHost: " + server.http().hostHeader() + "\r\n\r\n").status,
            405);
}

TEST(LoopbackHttpServerTest, AGetTakesNoBodyAndRoutesDecodeTheirArgument) {
  LoopbackHttpServer server;
  // The 0 selects the overload with a body limit, so the single byte sent further down is already
  // too much.
  server.route("GET", "/echo/<arg>", 0, [](const HttpRequest& request, HttpResponder responder) {
    responder.respond(HttpResponse(200, "text/plain", request.argument.toUtf8()));
  });
  const QByteArray host = "Host: " + server.hostHeader() + "\r\n";
  const auto ok = rawRequest(server.port(), "GET /echo/a%20b HTTP/1.1\r\n" + host + "\r\n");
  EXPECT_EQ(ok.status, 200);
  EXPECT_TRUE(ok.text.endsWith("\r\n\r\na b")) << ok.text.toStdString();
  EXPECT_EQ(rawRequest(server.port(), "GET /echo/a HTTP/1.1\r\n" + host + "Content-Length: 1\r\n\r\nx").status, 413);
  // "<arg>" stands for one segment, and "a/b" is two.
  EXPECT_EQ(rawRequest(server.port(), "GET /echo/a/b HTTP/1.1\r\n" + host + "\r\n").status, 404);
}

// Behind a proxy on a server machine: the addresses start with the public
// origin, and a request naming it as its host is served like a loopback one.
TEST(LoopbackHttpServerTest, APublicOriginAddressesTheServerAndIsAnAcceptedHost) {
  // The address keeps its loopback default, which is where rawRequest connects.
  LoopbackHttpServer server(HttpAddressing{.port = 0, .publicOrigin = QUrl("https://files.example.test")});
  server.route("GET", "/ping", 0, [](const HttpRequest&, HttpResponder responder) {
    responder.respond(HttpResponse(200, "text/plain", "pong"));
  });
  EXPECT_EQ(server.baseUrl(), QUrl("https://files.example.test"));
  const auto get = [&](const QByteArray& host) {
    return rawRequest(server.port(), "GET /ping HTTP/1.1\r\nHost: " + host + "\r\n\r\n").status;
  };
  EXPECT_EQ(get("files.example.test"), 200);
  EXPECT_EQ(get("FILES.example.test"), 200);
  EXPECT_EQ(get(server.hostHeader()), 200);
  // The port is part of the match: the origin names none, so a host with 8443 is a different one.
  EXPECT_EQ(get("files.example.test:8443"), 421);
  EXPECT_EQ(get("elsewhere.example.test"), 421);
}

}  // namespace
}  // namespace qv::backend::files
