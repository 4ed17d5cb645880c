/*
 * Drives the messenger with a fake clock, so that display times are checked to the millisecond
 * without waiting. Messages go in through show(), and the tests read back the current message, the
 * queue length and the mouse attribute.
 */
#include "core/errors/snackbar_messenger.h"

#include <gtest/gtest.h>

#include "platform/async/testing/fake_clock.h"

namespace qv::core {
namespace {

using namespace std::chrono_literals;

TEST(SnackbarMessengerTest, ShowsMessagesOneAfterAnotherForFourSecondsEach) {
  platform::async::FakeClock clock;
  QWidget window;
  window.resize(800, 600);
  // Declared after the clock it refers to and the window that is its parent, so it is destroyed
  // before both.
  SnackbarMessenger messenger(&window, clock);
  ASSERT_EQ(SnackbarMessenger::of(&window), &messenger);

  messenger.show({QStringLiteral("Invite code copied"), SnackBarType::success});
  messenger.show({QStringLiteral("Link copied"), SnackBarType::success});
  ASSERT_TRUE(messenger.current());
  EXPECT_EQ(messenger.current()->text, QStringLiteral("Invite code copied"));
  EXPECT_EQ(messenger.queued(), 1);

  // One millisecond short of the display time and then exactly on it, which pins the limit at
  // 4000.
  clock.advance(3999ms);
  EXPECT_EQ(messenger.current()->text, QStringLiteral("Invite code copied"));
  clock.advance(1ms);
  EXPECT_EQ(messenger.current()->text, QStringLiteral("Link copied"));
  clock.advance(4000ms);
  EXPECT_FALSE(messenger.current());
  // The overlay itself must hide, not just forget its message.
  EXPECT_FALSE(messenger.isVisible());
}

TEST(SnackbarMessengerTest, AnActionRunsOnceAndClosesItsMessageWhileOthersLetClicksThrough) {
  platform::async::FakeClock clock;
  QWidget window;
  window.resize(800, 600);
  SnackbarMessenger messenger(&window, clock);
  int viewed = 0;
  SnackbarMessage withAction{QStringLiteral("Sam: Practice moved"), SnackBarType::info};
  withAction.actionLabel = QStringLiteral("View");
  withAction.onAction = [&viewed] { ++viewed; };
  messenger.show(withAction);
  // Queued behind the first, so its click-through setting must not apply yet.
  messenger.show({QStringLiteral("Link copied"), SnackBarType::success});
  EXPECT_FALSE(messenger.testAttribute(Qt::WA_TransparentForMouseEvents));

  messenger.activateAction();
  EXPECT_EQ(viewed, 1);
  ASSERT_TRUE(messenger.current());
  EXPECT_EQ(messenger.current()->text, QStringLiteral("Link copied"));
  EXPECT_TRUE(messenger.testAttribute(Qt::WA_TransparentForMouseEvents));
  // The message now shown has no action, so this call must neither run the old one again nor close
  // the message.
  messenger.activateAction();
  EXPECT_EQ(viewed, 1);
  EXPECT_EQ(messenger.current()->text, QStringLiteral("Link copied"));
}

TEST(SnackbarMessengerTest, KindsPickTheirBackground) {
  // QColor ignores the alpha of a plain RGB number, so these compare as opaque colours.
  EXPECT_EQ(snackbarBackground(SnackBarType::success), QColor(0x4CAF50));
  EXPECT_EQ(snackbarBackground(SnackBarType::error), QColor(0xF44336));
  EXPECT_EQ(snackbarBackground(SnackBarType::info), QColor(0x009688));
}

}  // namespace
}  // namespace qv::core
