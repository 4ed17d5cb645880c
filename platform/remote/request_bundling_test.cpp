// The channel sends the requests of one turn of the event loop in as few
// frames as the server's cap allows, and each is still answered on its own.
#include <gtest/gtest.h>

#include <QCborMap>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>

#include "platform/async/task.h"
#include "platform/remote/protocol/frame.h"
#include "platform/remote/websocket_channel.h"

namespace qv::platform::remote {
namespace {

// An upper bound: qWaitFor returns as soon as its condition holds.
constexpr int kWaitMs = 10000;

// A server that keeps every frame it gets and answers only when told.
class FrameRecorder {
 public:
  // Port 0 lets the system pick a free one, which url() then reads back. Only the latest
  // connection is kept, so a recorder serves one channel.
  FrameRecorder() {
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
      m_socket.reset(m_server.nextPendingConnection());
      QObject::connect(m_socket.get(), &QWebSocket::binaryMessageReceived,
                       [this](const QByteArray& frame) { frames.push_back(frame); });
    });
  }

  QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_server.serverPort())); }

  // Sends the request's number back under "op", where callInto() reads it. The reply carries the
  // request's id, so answers can be sent in any order.
  void answer(const Request& request) {
    Reply reply;
    reply.id = request.id;
    reply.body.insert(QStringLiteral("op"), request.body.value(QStringLiteral("n")));
    m_socket->sendBinaryMessage(encodeReply(reply));
  }

  // Decodes all frames afresh, in order of arrival and then of place within the frame, so the
  // result shows the order in which the calls travelled.
  std::vector<Request> requests() const {
    std::vector<Request> all;
    for (const QByteArray& frame : frames) {
      for (Request& request : decodeRequests(frame)) all.push_back(std::move(request));
    }
    return all;
  }

  // Kept as raw bytes, so tests can count the frames and measure their size.
  std::vector<QByteArray> frames;

 private:
  QWebSocketServer m_server{QStringLiteral("recorder"), QWebSocketServer::NonSecureMode};
  // Declared after the server so that it is destroyed first: the socket is a child of the server,
  // which would otherwise delete it as well.
  std::unique_ptr<QWebSocket> m_socket;
};

// Appends the number from the reply, not `n`, so `answered` shows both the order of the answers
// and that each reached its own call. `body` is a copy, as the number is added to it.
async::Task<> callInto(WebSocketChannel* channel, int n, QCborMap body, std::vector<int>* answered) {
  body.insert(QStringLiteral("n"), n);
  const QString op = QStringLiteral("echo");
  const QCborMap reply = co_await channel->call(op, body, Credentials::None);
  answered->push_back(int(reply.value(QStringLiteral("op")).toInteger()));
}

// Calls 0, 1 and 4 carry one ID token, calls 2 and 3 another.
async::Task<std::optional<QString>> tokenOfCall(int* asked) {
  // Counts how often the channel asks, which matches the call numbers only if it asks once a call
  // and in order.
  const int n = (*asked)++;
  co_return QString::fromLatin1(n == 2 || n == 3 ? "second.token" : "first.token");
}

// Sends with the caller's ID token and drops the reply.
async::Task<> callAsCaller(WebSocketChannel* channel, int n) {
  QCborMap body;
  body.insert(QStringLiteral("n"), n);
  const QString op = QStringLiteral("echo");
  co_await channel->call(op, body, Credentials::Caller);
}

class RequestBundlingTest : public ::testing::Test {
 protected:
  // Starts `count` calls in one turn of the event loop.
  void startCalls(WebSocketChannel& channel, int count, const QCborMap& body = {}) {
    // Waits for the connection first, so the loop below starts the calls without returning to the
    // event loop in between.
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel.isConnected(); }, kWaitMs));
    for (int n = 0; n < count; ++n) async::spawn(callInto(&channel, n, body, &answered), QStringLiteral("a call"));
  }

  FrameRecorder server;
  // Running calls hold its address; it outlives the channels, which are locals of the tests.
  std::vector<int> answered;
};

TEST_F(RequestBundlingTest, TheCallsOfOneTurnTravelInOneFrameAndAreAnsweredOneByOne) {
  WebSocketChannel channel(ChannelOptions{.url = server.url()});
  startCalls(channel, 3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !server.frames.empty(); }, kWaitMs));
  // Gives a second frame time to arrive; without the wait, the count below could be checked too
  // early to notice one.
  QTest::qWait(50);
  ASSERT_EQ(server.frames.size(), 1u);
  const std::vector<Request> requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(requests[size_t(n)].body.value(QStringLiteral("n")).toInteger(), n);

  // Answered out of order, 2 before 0, with 1 held back: neither of the two may wait for it.
  server.answer(requests[2]);
  server.answer(requests[0]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered.size() == 2; }, kWaitMs));
  EXPECT_EQ(answered, (std::vector<int>{2, 0}));
  server.answer(requests[1]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered.size() == 3; }, kWaitMs));
}

TEST_F(RequestBundlingTest, ATokenTravelsOnceABundleAndAnotherTokenStartsTheNext) {
  WebSocketChannel channel(ChannelOptions{.url = server.url()});
  int asked = 0;
  channel.setTokenSource([&asked] { return tokenOfCall(&asked); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return channel.isConnected(); }, kWaitMs));
  for (int n = 0; n < 5; ++n) async::spawn(callAsCaller(&channel, n), QStringLiteral("a call"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 5; }, kWaitMs));
  // Calls 0 and 1, then 2 and 3, then 4. The last has the first token again but does not join the
  // first frame, as that would break the order.
  ASSERT_EQ(server.frames.size(), 3u);
  // The token is in each frame's bytes once, yet the check below finds it on every decoded
  // request.
  for (const QByteArray& frame : server.frames) EXPECT_EQ(frame.count(QByteArray(".token")), 1);
  const std::vector<Request> requests = server.requests();
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(requests[size_t(n)].body.value(QStringLiteral("n")).toInteger(), n);
    EXPECT_EQ(requests[size_t(n)].token, n == 2 || n == 3 ? "second.token" : "first.token");
  }
  // The source refers to `asked`, which is destroyed before `channel`, so it is taken out first.
  channel.setTokenSource({});
}

TEST_F(RequestBundlingTest, BundlesStayWithinTheCapAndWhatEveryServerTakesAndTheOrderHolds) {
  struct Case {
    qint64 cap;
    qsizetype pad;
    // The largest frame allowed in this case: the cap itself when it is small, otherwise
    // kMaxBundleBytes.
    qint64 bundleLimit;
  };
  // A small cap of the app's; the default cap, under which bundles still
  // stay within what every server takes.
  for (const Case& one : {Case{2048, 300, 2048}, Case{kDefaultMaxRequestBytes, 5000, kMaxBundleBytes}}) {
    // A recorder of its own for each case, so frames of the case before are not counted.
    FrameRecorder recorder;
    WebSocketChannel channel(ChannelOptions{.url = recorder.url(), .maxRequestBytes = one.cap});
    QCborMap padded;
    padded.insert(QStringLiteral("pad"), QString(one.pad, QLatin1Char('x')));
    answered.clear();
    startCalls(channel, 20, padded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.requests().size() == 20; }, kWaitMs)) << one.cap;
    // One frame cannot hold them: in the first case, 20 pads of 300 bytes are 6000, past the 2048
    // allowed.
    EXPECT_GT(recorder.frames.size(), 1u);
    for (const QByteArray& frame : recorder.frames) EXPECT_LE(frame.size(), one.bundleLimit);
    const std::vector<Request> requests = recorder.requests();
    for (int n = 0; n < 20; ++n) EXPECT_EQ(requests[size_t(n)].body.value(QStringLiteral("n")).toInteger(), n);
  }
}

TEST_F(RequestBundlingTest, ARequestTooLargeForABundleGoesAlone) {
  WebSocketChannel channel(ChannelOptions{.url = server.url()});
  QCborMap large;
  // The pad alone fills the bundle limit, so each request exceeds it with its other fields, but is
  // still sent and not refused.
  large.insert(QStringLiteral("pad"), QString(kMaxBundleBytes, QLatin1Char('x')));
  startCalls(channel, 3, large);
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 3; }, kWaitMs));
  EXPECT_EQ(server.frames.size(), 3u);
}

}  // namespace
}  // namespace qv::platform::remote
