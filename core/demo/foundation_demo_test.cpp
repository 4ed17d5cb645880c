/*
 * Shows the demo window and checks what a person would see: the logged exception text, the
 * redacted invite code and the snackbar.
 */
#include "core/demo/foundation_demo.h"

#include <gtest/gtest.h>

#include "core/errors/snackbar_messenger.h"
#include "core/log/log_console_view.h"

namespace qv::core {
namespace {

TEST(FoundationDemoTest, ShowsTheConsoleRedactedAndASnackbar) {
  FoundationDemo demo;
  demo.resize(700, 420);
  demo.show();
  auto* console = demo.findChild<LogConsoleView*>(QStringLiteral("log_console"));
  ASSERT_NE(console, nullptr);
  EXPECT_TRUE(console->text().contains(QStringLiteral("FCM token registration skipped: unavailable")));
  EXPECT_TRUE(console->text().contains(QStringLiteral("code=<redacted>")));
  // Guards against the code appearing elsewhere in the text, which the check for the redacted form
  // alone would miss.
  EXPECT_FALSE(console->text().contains(QStringLiteral("K3Y9QA")));
  // Asserted, not just expected, because the last line dereferences it.
  ASSERT_TRUE(demo.messenger().current());
  EXPECT_TRUE(demo.messenger().isVisible());
  EXPECT_EQ(demo.messenger().current()->text, QStringLiteral("Invite code copied"));
}

}  // namespace
}  // namespace qv::core
