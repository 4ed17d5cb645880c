/*
 * Drives the login page through its own controls and reads back the signed-in user, the route and
 * the widgets. The fixture opens the page with ada's account in existence but signed out, so a
 * test can sign in with it straight away. Most state sits in the shared harness: its auth, its
 * container and its root window. Two tests step outside that: one drops a page that never
 * rendered, the other also builds pages in containers of their own to change the environment.
 */
#include "features/accounts/views/login/login_screen.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include "core/services/startup_providers.h"
#include "core/ui/fields/field_editors.h"
#include "core/ui/layout/pav_numbered_steps.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/state/login_controller.h"
#include "features/accounts/views/local_sign_in/debug_sign_in_sheet.h"
#include "features/accounts/views/register/age_gate_view.h"
#include "features/accounts/views/sign_in/auth_footer_prompt.h"
#include "features/accounts/views/sign_in/auth_marketing_panel.h"
#include "features/accounts/views/sign_in/password_visibility_toggle.h"
#include "features/accounts/views/sign_in/provider_sign_in_buttons.h"
#include "features/accounts/views/sign_in/sign_in_pages_fixture.h"
#include "platform/testing/input/real_input.h"

namespace qv::accounts {
namespace {

using namespace std::chrono_literals;

// Signing in once and out again leaves the account behind for the tests, and settling lets the
// page take in the sign-out before a test begins.
class LoginScreenTest : public testing::SignInPagesTest {
 protected:
  LoginScreenTest() : SignInPagesTest({{"login", [] { return std::make_unique<LoginScreen>(); }}}) {
    go("/login");
    // The account exists, signed out.
    signInWithPassword("ada");
    harness.signOut();
    harness.settle();
  }
  // Looked up at each call and not stored, because a test that navigates may meet a new page
  // object afterwards.
  LoginScreen* login() const { return page<LoginScreen>(); }
  core::ui::PavButton* google() const { return login()->findChild<ProviderSignInButtons*>()->googleButton(); }
  // The cast is unchecked. It holds because LoginScreen gives its form frame an AuthFooterPrompt;
  // the age gate's frame has no footer.
  AuthFooterPrompt* footer() const { return static_cast<AuthFooterPrompt*>(login()->formFrame()->footer()); }
  void fill(const QString& email, const QString& password) {
    type(login()->emailField(), email);
    type(login()->passwordField(), password);
  }
  // Gives nullopt both when nobody is signed in and when the user has no e-mail, so the guest test
  // looks at currentUser itself.
  std::optional<QString> signedInEmail() const {
    const auto user = harness.auth().currentUser();
    return user ? user->email : std::nullopt;
  }
};

TEST_F(LoginScreenTest, TheEmailIsTrimmedAndThePasswordSentAsTyped) {
  // Three blanks trim to nothing, so the button stays off although a password is there.
  fill("   ", "secret");
  EXPECT_FALSE(enabled(login()->submitButton()));
  // Blanks before and a tab after the address: the account is found only if both are trimmed away.
  fill("  ada@example.com \t", QString::fromLatin1(testing::kPassword));
  ASSERT_TRUE(enabled(login()->submitButton()));
  press(login()->submitButton());
  EXPECT_EQ(signedInEmail(), "ada@example.com");
  EXPECT_TRUE(analyticsEvents().contains("login"));
  // The page never navigates itself: the redirect rules move a signed-in user.
  EXPECT_EQ(location(), "/login");

  // One space is a password: the sign-in is tried with it and refused.
  harness.signOut();
  fill("ada@example.com", " ");
  ASSERT_TRUE(enabled(login()->submitButton()));
  press(login()->submitButton());
  EXPECT_EQ(signedInEmail(), std::nullopt);
  EXPECT_EQ(snackbar(), "That email and password don't match.");
  // The fields keep their text after an error.
  EXPECT_EQ(login()->passwordField()->text(), " ");
}

TEST_F(LoginScreenTest, TheDoneKeyWithAnEmptyEmailDoesNothing) {
  fill("", QString::fromLatin1(testing::kPassword));
  // The key goes to the line edit and reaches submit without the button, so this tests submit's
  // own check.
  QTest::keyClick(login()->passwordField()->lineEdit(), Qt::Key_Return);
  harness.settle();
  EXPECT_EQ(signedInEmail(), std::nullopt);
  // No error in the state means the controller was never asked, rather than asked and refused.
  EXPECT_FALSE(harness.container().read(loginProvider).hasError());

  // The same key now signs in with the password already typed. That shows the first press was
  // ignored for the empty e-mail and not because the key never arrived.
  type(login()->emailField(), "ada@example.com");
  QTest::keyClick(login()->passwordField()->lineEdit(), Qt::Key_Return);
  harness.settle();
  EXPECT_EQ(signedInEmail(), "ada@example.com");
}

TEST_F(LoginScreenTest, ForgotPasswordKeepsOnlyAnInAppRedirect) {
  // Decoded, the redirects are "/teams/t1/roster", "//x", "/teams\x" and "teams", and the last
  // case has none. Only the first is a plain path within the app: two leading slashes would name a
  // host, a backslash can be read as a slash, and "teams" has no leading slash.
  const struct {
    const char* login;
    std::optional<QString> kept;
  } cases[] = {
      {"/login?redirect=%2Fteams%2Ft1%2Froster", QString("/teams/t1/roster")},
      {"/login?redirect=%2F%2Fx", std::nullopt},
      {"/login?redirect=%2Fteams%5Cx", std::nullopt},
      {"/login?redirect=teams", std::nullopt},
      {"/login", std::nullopt},
  };
  for (const auto& c : cases) {
    go(c.login);
    press(login()->forgotButton());
    EXPECT_EQ(routeName(), "forgot-password") << c.login;
    EXPECT_EQ(routerUnderTest().currentState().queryParameter("redirect"), c.kept) << c.login;
    // The count shows that a dropped redirect leaves no parameter behind, not even an empty one.
    EXPECT_EQ(routerUnderTest().currentState().queryParameters.size(), c.kept ? 1 : 0) << c.login;
    // The login page lies under the reset page.
    EXPECT_TRUE(routerUnderTest().canPop()) << c.login;
  }
}

// The router builds the page beneath the reset page without showing it, and
// may drop it again before it ever renders its form.
TEST(LoginScreenLifetimeTest, APageDroppedBeforeItsFirstRenderTakesItsControlsAlong) {
  // There is no container or window here, so render never runs and the controls are never laid
  // out. They go with the screen only because the constructor made it their parent.
  auto screen = std::make_unique<LoginScreen>();
  // A QPointer turns null when its object is destroyed, so it can be asked after the screen is
  // gone.
  const std::vector<QPointer<QWidget>> controls = {screen->emailField(), screen->passwordField(),
                                                   screen->passwordToggle(), screen->submitButton(),
                                                   screen->forgotButton()};
  screen.reset();
  for (const QPointer<QWidget>& control : controls) EXPECT_TRUE(control.isNull());
}

TEST_F(LoginScreenTest, CreateAnAccountReplacesThePageKeepingTheQuery) {
  // The second parameter shows that the whole query is handed on, where the password link would
  // take only the redirect.
  go("/login?redirect=%2Fteams%2Fcreate&from=welcome");
  EXPECT_EQ(footer()->prompt()->text(), "New here?");
  press(footer()->link());
  EXPECT_EQ(routeName(), "register");
  EXPECT_EQ(routerUnderTest().currentState().queryParameters,
            (platform::router::QueryParameters{{"redirect", "/teams/create"}, {"from", "welcome"}}));
  // One page on the stack: registration took the login page's place and was not put on top of it.
  EXPECT_EQ(depth(), 1u);
}

// Welcome goes to the login page, so its back arrow leads there again, at
// either width.
TEST_F(LoginScreenTest, TheBackArrowLeadsToTheWelcomePage) {
  // The two widths lie on either side of 840, where the frame splits. Each turn opens the login
  // page anew because the one before ended on welcome.
  for (const int width : {600, 900}) {
    go("/login");
    resize(width);
    ASSERT_NE(login()->formFrame()->backButton(), nullptr) << width;
    platform::testing::click(login()->formFrame()->backButton());
    harness.settle();
    EXPECT_EQ(routeName(), "welcome") << width;
  }
}

// The link's own press area adds nothing to the six pixels after the prompt.
TEST_F(LoginScreenTest, TheFooterLinkFollowsItsPromptAfterSixPixels) {
  const QRect prompt = footer()->prompt()->geometry();
  const QRect link = footer()->link()->geometry();
  // QRect::right() is the last pixel inside, one less than left plus width. A prompt at 0 with
  // width 60 has right 59, so a link at 66 gives 66 - 60 = 6.
  EXPECT_EQ(link.left() - (prompt.right() + 1), 6);
}

TEST_F(LoginScreenTest, TheShortcutsAreThereOnlyInTheLocalEnvironment) {
  ASSERT_NE(login()->guestButton(), nullptr);
  ASSERT_NE(login()->debugButton(), nullptr);
  press(login()->guestButton());
  ASSERT_TRUE(harness.auth().currentUser());
  EXPECT_TRUE(harness.auth().currentUser()->isAnonymous);
  // Signed out again so that the debug sheet is opened from the same state as the guest shortcut
  // was.
  harness.signOut();

  press(login()->debugButton());
  core::ui::SheetHost* sheet = core::ui::SheetHost::topmost(&harness.root());
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(sheet->findChild<DebugSignInSheet*>(), nullptr);
  sheet->close(std::nullopt);
  harness.settle();

  for (auto environment : {core::AppEnvironment::dev, core::AppEnvironment::prod}) {
    // The environment is read once, when the form is built, so each value needs its own container
    // and page. The container is declared before the window and so outlives it and the page
    // inside.
    platform::state::Container container{{core::environmentProvider.overrideWithValue(environment)}};
    QWidget window;
    platform::state::provideContainer(&window, container);
    auto* screen = new LoginScreen(&window);
    // Without being shown the page might never render, and the buttons would then be null whatever
    // the environment.
    window.show();
    harness.settle();
    EXPECT_EQ(screen->guestButton(), nullptr);
    EXPECT_EQ(screen->debugButton(), nullptr);
    // Searching the children as well would catch a button that was built but not stored in the
    // member.
    EXPECT_EQ(screen->findChild<core::ui::Pressable*>("login_guest_button"), nullptr);
  }
}

// The debug sheet is a sheet over the page at either width, its close
// button standing clear inside its corner.
TEST_F(LoginScreenTest, TheDebugSheetLeavesThePageInSightAndShowsItsCloseButtonWhole) {
  for (const int width : {700, 1200}) {
    resize(width);
    press(login()->debugButton());
    core::ui::SheetHost* sheet = core::ui::SheetHost::topmost(&harness.root());
    ASSERT_NE(sheet, nullptr) << width;
    const QRect card = sheet->content()->geometry();
    // The same share that presentDebugSheet asks for: over a sheet host 1000 high the card may
    // reach 880.
    EXPECT_LE(card.height(), qRound(0.88 * sheet->height())) << width;
    auto* close = sheet->findChild<QWidget*>("sheet_close_button");
    ASSERT_NE(close, nullptr) << width;
    // Mapped into the host's coordinates, so that it can be compared with the card's rectangle.
    const QRect button(close->mapTo(sheet, QPoint(0, 0)), close->size());
    // The card is drawn in by 8 on each side, so the button has to keep at least that distance
    // from every edge.
    EXPECT_TRUE(card.adjusted(8, 8, -8, -8).contains(button)) << width;
    platform::testing::click(close);
    EXPECT_EQ(core::ui::SheetHost::topmost(&harness.root()), nullptr) << width;
  }
}

TEST_F(LoginScreenTest, WhileAGoogleSignInRunsEverySignInControlWaits) {
  // With both fields filled the submit button would be on, so its being off below can come only
  // from the running sign-in.
  fill("ada@example.com", "x");
  // Holds the Google sign-in open for a second, long enough to look at the controls while it runs.
  slowSheet().wait = 1s;
  chooseGoogleAccount("gus@example.com");
  tap(google());
  EXPECT_EQ(google()->label(), "Signing in…");
  EXPECT_FALSE(enabled(google()));
  EXPECT_EQ(login()->submitButton()->label(), "Logging in…");
  EXPECT_FALSE(enabled(login()->submitButton()));
  EXPECT_FALSE(enabled(login()->guestButton()));
  // The debug button's action is fixed when it is built, so the busy state leaves it alone.
  EXPECT_TRUE(enabled(login()->debugButton()));
  harness.advance(1s);
  EXPECT_EQ(google()->label(), "Continue with Google");
  EXPECT_EQ(login()->submitButton()->label(), "Log in");
}

TEST_F(LoginScreenTest, ANewGoogleAccountTurnsThePageIntoTheAgeGate) {
  // Wide enough for two panes, as the marketing panel is checked below.
  resize(900);
  // Typed before the gate appears, to see whether the hidden form keeps it.
  type(login()->emailField(), "kept@example.com");
  chooseGoogleAccount("newbie@example.com");
  press(google());
  ASSERT_EQ(stage(), AccountSetupStage::needsAge);
  AuthPageFrame* gate = login()->ageGateFrame();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->isVisible());
  EXPECT_FALSE(login()->formFrame()->isVisible());
  EXPECT_EQ(gate->backButton(), nullptr);
  EXPECT_EQ(gate->footer(), nullptr);
  ASSERT_NE(gate->marketingPanel(), nullptr);
  EXPECT_EQ(gate->marketingPanel()->headline()->text(), "Two taps and your team knows who's playing.");
  auto* ageGate = qobject_cast<AgeGateView*>(gate->content());
  ASSERT_NE(ageGate, nullptr);

  // "This isn't me": the new account goes and the form returns with its text.
  press(ageGate->declineButton());
  EXPECT_EQ(stage(), std::nullopt);
  EXPECT_FALSE(harness.auth().currentUser());
  // Null straight away even though the frame is deleted later, because showAgeGate clears its
  // pointer at once.
  EXPECT_EQ(login()->ageGateFrame(), nullptr);
  EXPECT_TRUE(login()->formFrame()->isVisible());
  EXPECT_EQ(login()->emailField()->text(), "kept@example.com");
}

TEST_F(LoginScreenTest, ThePasswordToggleStartsHiddenAndShowsTheText) {
  PasswordVisibilityToggle* toggle = login()->passwordToggle();
  EXPECT_TRUE(toggle->hidden());
  // The icon names what a press will do, not the present state: "visibility" while the text is
  // hidden.
  EXPECT_EQ(toggle->icon(), "visibility");
  EXPECT_EQ(login()->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
  press(toggle);
  EXPECT_FALSE(toggle->hidden());
  EXPECT_EQ(toggle->icon(), "visibility_off");
  EXPECT_EQ(login()->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
}

TEST_F(LoginScreenTest, TheFrameSplitsFrom840WithTheSellingPoints) {
  // The fixture's starting width is below the split.
  EXPECT_FALSE(login()->formFrame()->showsTwoPanes());
  // Exactly 840, so the limit itself counts as wide.
  resize(840);
  ASSERT_TRUE(login()->formFrame()->showsTwoPanes());
  AuthMarketingPanel* panel = login()->formFrame()->marketingPanel();
  EXPECT_EQ(panel->eyebrow()->text(), "QUORVALE");
  EXPECT_EQ(panel->headline()->text(), "Who's in this week?");
  ASSERT_NE(panel->sellingPoints(), nullptr);
  EXPECT_EQ(panel->sellingPoints()->stepCount(), 3);
}

// At 840 the left pane is 320 wide: its padding gives way, and on a short
// window the pane scrolls instead of squeezing the selling points.
TEST_F(LoginScreenTest, TheNarrowLeftPaneShowsEverySellingPointWhole) {
  // Sets the height as well: 520 is low enough to make the pane scroll.
  harness.root().resize(840, 520);
  harness.settle();
  AuthMarketingPanel* panel = login()->formFrame()->marketingPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(AuthMarketingPanel::sidePadding(panel->width()), 40);
  EXPECT_EQ(AuthMarketingPanel::sidePadding(1600), 64);
  core::ui::PavNumberedSteps* points = panel->sellingPoints();
  for (int i = 0; i < points->stepCount(); ++i) {
    QWidget* step = points->step(i);
    // heightForWidth is what the wrapped text needs at this width. A squeezed step would be lower
    // than that and cut its text.
    EXPECT_GE(step->height(), step->heightForWidth(step->width())) << i;
  }
  auto* pane = panel->findChild<QScrollArea*>();
  ASSERT_NE(pane, nullptr);
  // Index 2 is the last of the three steps. With margins of 0 the pane scrolls no further than
  // needed to bring it in.
  pane->ensureWidgetVisible(points->step(2), 0, 0);
  harness.settle();
  // In the viewport's coordinates, a rectangle lying wholly inside proves that scrolling can show
  // the whole step.
  const QRect last(points->step(2)->mapTo(pane->viewport(), QPoint(0, 0)), points->step(2)->size());
  EXPECT_TRUE(pane->viewport()->rect().contains(last)) << last.y() << "+" << last.height();
}

}  // namespace
}  // namespace qv::accounts
