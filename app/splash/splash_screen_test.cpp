// The splash's way out: the sign-out button after 4 seconds, never earlier,
// and it signs out after the confirmation.
#include "app/splash/splash_screen.h"

#include <gtest/gtest.h>

#include "core/ui/controls/pav_button.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/data/accounts_fixture.h"
#include "features/accounts/views/sign_out_button.h"
#include "platform/async/testing/fake_clock.h"
#include "platform/testing/input/real_input.h"

namespace qv::app {
namespace {

using namespace std::chrono_literals;

class SplashScreenTest : public accounts::testing::AccountsTest {
 protected:
  // A child widget becomes visible only once its parent is, so the root is sized and shown before
  // any splash is put into it.
  SplashScreenTest() {
    harness.root().resize(800, 600);
    harness.root().show();
  }

  SplashScreen* showSplash() {
    // The root owns the splash as its Qt parent, so the tests never delete it.
    auto* splash = new SplashScreen(&harness.root());
    splash->resize(800, 600);
    splash->show();
    harness.settle();
    return splash;
  }
  core::ui::ConfirmSheet* confirmSheet() const {
    // Null stands both for no open host and for a host without a confirmation sheet.
    core::ui::SheetHost* host = core::ui::SheetHost::topmost(&harness.root());
    return host ? host->findChild<core::ui::ConfirmSheet*>() : nullptr;
  }
};

TEST_F(SplashScreenTest, TheSignOutButtonComesOnlyAfterFourSeconds) {
  SplashScreen* splash = showSplash();
  // One millisecond short of kSignOutDelay: 3999 here and 1 more below make exactly 4000.
  harness.advance(3999ms);
  EXPECT_FALSE(splash->isSignOutShown());
  // Nothing under the bottom area answers a press meanwhile.
  const QPoint bottom(400, 600 - 48 - 10);
  // childAt skips hidden children, so null proves that the button is hidden and not merely
  // transparent. The point (400, 542) lies ten pixels above the lower edge checked below.
  EXPECT_EQ(splash->childAt(bottom), nullptr);

  harness.advance(1ms);
  EXPECT_TRUE(splash->isSignOutShown());
  const QRect button = splash->signOutButton()->geometry();
  EXPECT_EQ(button.width(), 240);
  // QRect::bottom() is the last row inside the rectangle, hence the 1 added to get the edge at
  // 552.
  EXPECT_EQ(button.bottom() + 1, 600 - 48);
  // A width of 240 centred on 400 covers the columns 280 to 519, and QRect rounds their middle
  // down to 399.
  EXPECT_EQ(button.center().x(), 400 - 1);
}

TEST_F(SplashScreenTest, TheButtonAsksThenSignsOut) {
  // Without a signed-in user the last check of this test would hold before anything was pressed.
  signInWithPassword(QStringLiteral("ada"));
  SplashScreen* splash = showSplash();
  harness.advance(SplashScreen::kSignOutDelay);
  ASSERT_TRUE(splash->isSignOutShown());

  platform::testing::click(splash->signOutButton()->button());
  harness.settle();
  core::ui::ConfirmSheet* sheet = confirmSheet();
  ASSERT_NE(sheet, nullptr);
  platform::testing::click(sheet->confirmButton());
  harness.settle();
  EXPECT_FALSE(harness.auth().currentUser().has_value());
}

TEST(SignOutTextTest, APasswordAccountIsRemindedOfItsPassword) {
  // With both methods linked, the password text wins; the other text is for an account with Google
  // alone.
  EXPECT_EQ(accounts::signOutConfirmationText({accounts::SignInMethod::password, accounts::SignInMethod::google}),
            "You'll need your email and password to get back in. Nothing on your teams changes.");
  EXPECT_EQ(accounts::signOutConfirmationText({accounts::SignInMethod::google}),
            "You'll sign back in the same way you signed in. Nothing on your teams changes.");
}

}  // namespace
}  // namespace qv::app
