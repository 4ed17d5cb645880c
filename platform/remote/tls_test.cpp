#include <gtest/gtest.h>

#include "platform/auth/auth_exception.h"
#include "platform/remote/loopback_fixture.h"

namespace qv::platform::remote::testing {
namespace {

using async::waitFor;

TEST(Tls, AnAppReachesAWssServerWhoseCertificateItPinned) {
  LoopbackServer server(loopbackTls());
  ASSERT_EQ(server.endpoint->url().scheme(), "wss");
  LoopbackApp app(server.endpoint->url(), server.clock, loopbackCertificate());
  const auth::UserCredential made =
      waitFor(app.accounts->createUserWithEmailAndPassword("keeper@example.com", "password123"));
  const QString token = waitFor(app.accounts->getIdToken());
  // The server's own accounts verify the token, so the sign-up took place there.
  EXPECT_EQ(server.accounts->verifyIdToken(token).uid, made.user.uid);
}

// The test certificate is in no system store: an app that does not pin it
// never gets a connection, and its calls fail as unreachable.
TEST(Tls, AnAppRefusesAServerItsTrustDoesNotCover) {
  LoopbackServer server(loopbackTls());
  LoopbackApp app(server.endpoint->url(), server.clock);
  try {
    waitFor(app.accounts->createUserWithEmailAndPassword("keeper@example.com", "password123"));
    // Without this line a sign-up that went through would let the test pass.
    ADD_FAILURE() << "signed up over an unchecked certificate";
  } catch (const auth::AuthException& error) {
    EXPECT_EQ(error.code(), "network-request-failed");
  }
  EXPECT_EQ(server.endpoint->connectionCount(), 0);
}

TEST(Tls, AServerOffLoopbackNeedsTls) {
  LoopbackServer loopback;
  EndpointOptions options;
  options.address = QHostAddress::AnyIPv4;
  ServerEndpoint open(
      EndpointServices{*loopback.database, *loopback.accounts, loopback.callables, loopback.clock, loopback.push},
      options);
  // The constructor takes these options; the refusal comes from listen().
  EXPECT_THROW(open.listen(), std::runtime_error);
  // Refused in the constructor, before any attempt to connect.
  EXPECT_THROW(WebSocketChannel(ChannelOptions{.url = QUrl("ws://192.0.2.1:8765")}), std::invalid_argument);
}

}  // namespace
}  // namespace qv::platform::remote::testing
