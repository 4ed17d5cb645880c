/*
 * Checks the welcome page on both sides of the 840 breakpoint and where its buttons lead. The
 * fixture opens the page through a router, so a press is judged by the resulting route name,
 * location and stack depth. A resize across the breakpoint replaces the page's frame, which is why
 * the tests ask for the frame and its controls anew instead of keeping pointers. A separate test
 * checks the footer prompt's colour on its own.
 */
#include "features/accounts/views/welcome/welcome_screen.h"

#include <gtest/gtest.h>

#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/layout/pav_numbered_steps.h"
#include "features/accounts/views/sign_in/auth_footer_prompt.h"
#include "features/accounts/views/sign_in/auth_marketing_panel.h"
#include "features/accounts/views/sign_in/sign_in_pages_fixture.h"

namespace qv::accounts {
namespace {

using core::ui::PavButton;

class WelcomeScreenTest : public testing::SignInPagesTest {
 protected:
  WelcomeScreenTest() : SignInPagesTest({{"welcome", [] { return std::make_unique<WelcomeScreen>(); }}}) {
    go("/welcome");
  }
  WelcomeScreen* welcome() const { return page<WelcomeScreen>(); }
  AuthPageFrame* frame() const { return welcome()->frame(); }
  // Looks a control up by object name, at any depth below the page; the result is null when the
  // current layout has no such control.
  core::ui::Pressable* control(const char* key) const {
    return welcome()->findChild<core::ui::Pressable*>(QString::fromLatin1(key));
  }
  QStringList texts() const {
    QStringList shown;
    // ThemedText has no meta-object of its own: findChildren cannot tell it.
    for (QWidget* child : frame()->content()->findChildren<QWidget*>()) {
      if (auto* text = dynamic_cast<core::ui::ThemedText*>(child)) shown << text->text();
    }
    return shown;
  }
};

// The first checks run before any resize, so they rely on the fixture starting with a narrow page.
TEST_F(WelcomeScreenTest, OneColumnUpTo839AndTwoPanesFrom840) {
  ASSERT_NE(welcome(), nullptr);
  EXPECT_FALSE(frame()->showsTwoPanes());
  EXPECT_EQ(frame()->marketingPanel(), nullptr);
  // The page was opened with go(), leaving nothing beneath it to pop back to.
  EXPECT_EQ(frame()->backButton(), nullptr);
  EXPECT_NE(frame()->logo(), nullptr);
  EXPECT_TRUE(texts().contains("WELCOME TO QUORVALE"));
  EXPECT_TRUE(texts().contains("Two taps and your team knows who's playing."));
  // The buttons stand in the footer, below the scrolling steps.
  EXPECT_TRUE(frame()->footer()->isAncestorOf(control("welcome_create_team")));
  EXPECT_TRUE(frame()->footer()->isAncestorOf(control("welcome_invite_code")));
  EXPECT_NE(control("welcome_log_in"), nullptr);

  resize(840);
  ASSERT_TRUE(frame()->showsTwoPanes());
  AuthMarketingPanel* panel = frame()->marketingPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->eyebrow()->text(), "WELCOME TO QUORVALE");
  EXPECT_EQ(panel->headline()->text(), "Two taps and your team knows who's playing.");
  EXPECT_EQ(panel->sellingPoints(), nullptr);
  EXPECT_TRUE(texts().contains("Get started"));
  // The eyebrow has moved to the panel, so it must no longer appear in the content as well.
  EXPECT_FALSE(texts().contains("WELCOME TO QUORVALE"));
  EXPECT_TRUE(frame()->content()->isAncestorOf(control("welcome_create_team")));
  auto* footer = dynamic_cast<AuthFooterPrompt*>(frame()->footer());
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->prompt()->text(), "Already have an account?");
  EXPECT_EQ(footer->link()->label(), "Log in");
  EXPECT_EQ(frame()->backButton(), nullptr);
  // Stays 0 if no step list is found, so a missing list fails the check too.
  int steps = 0;
  for (QWidget* child : frame()->content()->findChildren<QWidget*>()) {
    if (auto* list = dynamic_cast<core::ui::PavNumberedSteps*>(child)) steps = list->stepCount();
  }
  EXPECT_EQ(steps, 3);

  // Going back down shows that the rebuild works in both directions, not just when the page grows.
  resize(839);
  EXPECT_FALSE(frame()->showsTwoPanes());
}

TEST_F(WelcomeScreenTest, TheThreeWaysInLeadToRegistrationJoinAndLogin) {
  // Both widths are run because the buttons are created by different methods in each layout.
  for (int width : {839, 840}) {
    resize(width);
    // The previous pass ended on the login page, so each pass opens the welcome page again.
    go("/welcome");
    press(control("welcome_create_team"));
    EXPECT_EQ(routeName(), "register") << width;
    EXPECT_EQ(routerUnderTest().currentState().queryParameter("redirect"), "/teams/create") << width;

    go("/welcome");
    press(control("welcome_invite_code"));
    EXPECT_EQ(location(), "/join") << width;
    // Two entries: the welcome page and the join page pushed on top of it.
    EXPECT_EQ(depth(), 2u) << width;
    routerUnderTest().pop();
    harness.settle();
    EXPECT_EQ(location(), "/welcome") << width;

    // The cast relies on the wide layout's footer being an AuthFooterPrompt, which the layout test
    // checks.
    core::ui::Pressable* logIn =
        width >= 840 ? static_cast<AuthFooterPrompt*>(frame()->footer())->link() : control("welcome_log_in");
    press(logIn);
    EXPECT_EQ(location(), "/login") << width;
  }
}

// The footer is built outside any theme scope and moved into a dark one afterwards, so a colour
// fixed at construction would fail here. setParent() also hands the footer to the scope, which
// deletes it at the end of the test.
TEST(AuthFooterPromptTest, TheLinkTakesTheAccentOfTheThemeItIsShownIn) {
  auto* footer = new AuthFooterPrompt(QStringLiteral("New here?"), QStringLiteral("Create an account"), {});
  core::ThemeScope scope(core::darkTheme());
  footer->setParent(&scope);
  EXPECT_EQ(footer->link()->contentColor(), core::darkTheme().pav.accent);
}

}  // namespace
}  // namespace qv::accounts
