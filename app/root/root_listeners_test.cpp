// What the root keeps running: messages in front, opened notifications, the
// launch message and the background work, over a scripted messaging client.
#include "app/root/root_listeners.h"

#include <gtest/gtest.h>

#include "app/push/push_providers.h"
#include "app/routes/router_provider.h"
#include "app/update/background_updates.h"
#include "core/errors/snackbar_messenger.h"
#include "core/services/service_providers.h"
#include "platform/messaging/testing/fake_messaging_client.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/support/event_loop.h"

namespace qv::app {
namespace {

namespace messaging = platform::messaging;
namespace router = platform::router;
namespace state = platform::state;
using state::Empty;

// Gives the route an empty widget as its page, since these tests judge navigation by the router's
// location alone.
router::Route blank(const char* path) {
  return {.path = QString::fromLatin1(path),
          .builder = [](const router::RouteState&) { return router::Page{.widget = std::make_unique<QWidget>()}; }};
}

// Without a title the notification part stays unset, which makes a message with data only. With
// one, the body is fixed, so "Rovers" shows as "Rovers: Practice moved".
messaging::PushMessage message(std::optional<QString> title, QMap<QString, QString> data) {
  messaging::PushMessage pushed;
  if (title) pushed.notification = messaging::PushNotification{std::move(title), QStringLiteral("Practice moved")};
  pushed.data = std::move(data);
  return pushed;
}

// Counts through the pointer when its body runs, so the counter must outlive the task.
platform::async::Task<bool> counted(int* runs) {
  ++*runs;
  co_return true;
}

class RootListenersTest : public ::testing::Test {
 protected:
  // The router and the container's overrides come first, because the listeners each test builds
  // read everything through that container. The router is started and settled here, so a test
  // begins at "/".
  RootListenersTest() {
    routes = std::make_shared<router::Router>(router::RouterConfig{
        .routes = {blank("/"), blank("/teams/:teamId/polls"), blank("/messages/:conversationId")}});
    container = std::make_unique<state::Container>(std::vector<state::Override>{
        core::firebaseMessagingProvider.overrideWithValue(static_cast<messaging::MessagingClient*>(&client)),
        routerProvider.overrideWithValue(routes),
        fcmTokenRefreshProvider.overrideWith([this](state::Ref&) {
          return platform::async::Stream<Empty>([this](platform::async::Sink<Empty>) {
            // The count rises when the stream's start callback runs, not when the provider is
            // built. The sink is dropped, so the stream stays running without emitting.
            ++tokenRefreshes;
            return platform::async::Subscription();
          });
        }),
        patchCheckProvider.overrideWith([this](state::Ref&) {
          return platform::async::Stream<Empty>([this](platform::async::Sink<Empty>) {
            ++patchLoops;
            return platform::async::Subscription();
          });
        }),
        updaterCheckProvider.overrideWith([this](state::Ref&) { return counted(&desktopChecks); }),
    });
    window.resize(800, 600);
    messenger = new core::SnackbarMessenger(&window);
    routes->start();
    platform::testing::settle();
  }

  messaging::FakeMessagingClient client;
  std::shared_ptr<router::Router> routes;
  // Declared after the client and the router it points to, so it is destroyed before them.
  std::unique_ptr<state::Container> container;
  QWidget window;
  core::SnackbarMessenger* messenger = nullptr;
  int tokenRefreshes = 0;
  int patchLoops = 0;
  int desktopChecks = 0;
};

TEST_F(RootListenersTest, KeepsTheTokenRefreshAndBothUpdateChecksRunningWhileItLives) {
  {
    RootListeners listeners(*container, &window);
    platform::testing::settle();
    EXPECT_EQ(tokenRefreshes, 1);
    EXPECT_EQ(patchLoops, 1);
    EXPECT_EQ(desktopChecks, 1);
  }
  // The listeners are gone but the container is still there; once the event loop has run, the
  // token refresh provider must have been dropped with its last listener.
  platform::testing::settle();
  EXPECT_FALSE(container->exists(fcmTokenRefreshProvider));
}

TEST_F(RootListenersTest, AMessageInFrontShowsASnackbarWhoseViewOpensItsPage) {
  RootListeners listeners(*container, &window);
  client.deliverInFront(message(std::nullopt, {{"type", "poll_created"}, {"teamId", "rovers"}}));
  platform::testing::settle();
  EXPECT_FALSE(messenger->current()) << "no title and no body: nothing to show";

  client.deliverInFront(message(QStringLiteral("Rovers"), {{"type", "poll_created"}, {"teamId", "rovers"}}));
  platform::testing::settle();
  ASSERT_TRUE(messenger->current());
  EXPECT_EQ(messenger->current()->text, "Rovers: Practice moved");
  EXPECT_EQ(messenger->current()->actionLabel, "View");
  // Showing the message must not navigate by itself; only the action below does.
  EXPECT_EQ(routes->location(), "/");

  messenger->activateAction();
  platform::testing::settle();
  EXPECT_EQ(routes->location(), "/teams/rovers/polls");
}

TEST_F(RootListenersTest, AnOpenedNotificationGoesToItsPageUnlessItsIdIsUnsafe) {
  RootListeners listeners(*container, &window);
  // Put into the path as it stands, this id would climb out of "/messages/", so the location must
  // not move.
  client.openNotification(message(std::nullopt, {{"type", "direct_message"}, {"conversationId", "../../account"}}));
  platform::testing::settle();
  EXPECT_EQ(routes->location(), "/");

  client.openNotification(message(std::nullopt, {{"type", "direct_message"}, {"conversationId", "c-7"}}));
  platform::testing::settle();
  EXPECT_EQ(routes->location(), "/messages/c-7");
}

TEST_F(RootListenersTest, TheLaunchMessageIsRoutedAfterTheFirstFrameAndAFailedLookupRoutesNothing) {
  client.initialMessage = message(std::nullopt, {{"type", "poll_reminder"}, {"teamId", "rovers"}});
  QObject context;
  routeLaunchMessage(*container, &context);
  // Read before the event loop runs: the message must wait for the first frame, so the location is
  // still "/".
  EXPECT_EQ(routes->location(), "/");
  platform::testing::settle();
  EXPECT_EQ(routes->location(), "/teams/rovers/polls");

  // Going back to "/" makes a wrongly routed message visible. The message is set again beside the
  // failure, so an unmoved location comes from the failed lookup and not from having no message.
  routes->go(QStringLiteral("/"));
  client.initialMessage = message(std::nullopt, {{"type", "poll_reminder"}, {"teamId", "rovers"}});
  client.failure = QStringLiteral("unavailable");
  routeLaunchMessage(*container, &context);
  platform::testing::settle();
  EXPECT_EQ(routes->location(), "/");
}

}  // namespace
}  // namespace qv::app
