/*
 * Drives the registration page through a fixture that supplies a router, accounts and a fake
 * clock. The tests type into the real fields and press the real buttons, then look at the button,
 * the refusal line, the snackbar, the stored user and the route. Years are reckoned from the fake
 * clock, so the age and range cases hold whatever day they run. One test goes round the form and
 * calls the controller directly, to check a refusal the form would otherwise make first.
 */
#include "features/accounts/views/register/register_screen.h"

#include <gtest/gtest.h>

#include <QScrollArea>

#include "core/time/date_time.h"
#include "core/ui/fields/field_editors.h"
#include "features/accounts/state/register_controller.h"
#include "features/accounts/views/register/age_gate_view.h"
#include "features/accounts/views/sign_in/auth_footer_prompt.h"
#include "features/accounts/views/sign_in/provider_sign_in_buttons.h"
#include "features/accounts/views/sign_in/sign_in_pages_fixture.h"
#include "platform/async/testing/fake_clock.h"

namespace qv::accounts {
namespace {

class RegisterScreenTest : public testing::SignInPagesTest {
 protected:
  RegisterScreenTest() : SignInPagesTest({{"register", [] { return std::make_unique<RegisterScreen>(); }}}) {
    // The redirect is percent-encoded so that its slashes stay inside the query value. Later tests
    // expect it back as /teams/create.
    go("/register?redirect=%2Fteams%2Fcreate");
  }
  RegisterScreen* screen() const { return page<RegisterScreen>(); }
  // Derives the year the same way the page does under a container, from the harness clock and not
  // the machine's. A year taken from the system date could differ and shift the boundary cases.
  int thisYear() const {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(harness.clock().now().time_since_epoch()).count();
    return core::DateTime::fromMicrosecondsSinceEpoch(micros).localDate().year();
  }
  void fill(const QString& name, const QString& email, const QString& password, const QString& year) {
    type(screen()->nameField(), name);
    type(screen()->emailField(), email);
    type(screen()->passwordField(), password);
    type(screen()->birthYearField(), year);
  }
  // The spaces around the name are deliberate: the registration test expects "Nia Oduya" to be
  // stored, which shows that the page trims. An age of about 30 is clear of both limits.
  void fillValid(const QString& email = QStringLiteral("new@example.com")) {
    fill("  Nia Oduya ", email, "longenough", QString::number(thisYear() - 30));
  }
  // The cast is unchecked and relies on the page having built its form frame with an
  // AuthFooterPrompt as the footer.
  AuthFooterPrompt* footer() const { return static_cast<AuthFooterPrompt*>(screen()->formFrame()->footer()); }
};

TEST_F(RegisterScreenTest, TheButtonWaitsForANameAnAddressEightCharactersAndAYear) {
  const QString year = QString::number(thisYear() - 30);
  const struct {
    const char* name;
    const char* email;
    const char* password;
    QString year;
    bool enabled;
  } cases[] = {
      {"Nia", "n@example.com", "1234567", year, false},    {"Nia", "n@example.com", "1234 678", year, true},
      {"   ", "n@example.com", "12345678", year, false},   {"Nia", "  ", "12345678", year, false},
      {"Nia", "n@example.com", "12345678", "", false},     {"Nia", "n@example.com", "12345678", "0", false},
      {"Nia", "n@example.com", "12345678", "1890", false},
  };
  for (const auto& c : cases) {
    // The same page is used for all rows, so the passing second row also shows the button coming
    // on after a refusal and going off again for the third.
    fill(c.name, c.email, c.password, c.year);
    EXPECT_EQ(enabled(screen()->submitButton()), c.enabled) << c.name << "|" << c.password << "|" << qPrintable(c.year);
  }
  // The year takes digits only, four at most; the name at most 40 characters.
  type(screen()->birthYearField(), "");
  // The formatter judges an edit as a whole, so the one letter makes it keep the earlier, empty
  // text and not just the digits of this one.
  screen()->birthYearField()->lineEdit()->insert("19a90");
  screen()->birthYearField()->lineEdit()->insert("12345");
  // At most four, not exactly four, so the test holds whether a five-digit insert is cut short or
  // refused outright.
  EXPECT_LE(screen()->birthYearField()->text().size(), 4);
  EXPECT_FALSE(screen()->birthYearField()->text().contains('a'));
  EXPECT_EQ(screen()->nameField()->maxLength(), 40);
}

// A button that waits says why in the one line under it, once the form is
// begun: the first field refused, in the form's order.
TEST_F(RegisterScreenTest, EveryRefusedFieldSaysWhyUnderTheButton) {
  EXPECT_FALSE(screen()->refusalLine()->isVisibleTo(screen())) << "nothing said over an empty form";
  const int year = thisYear();
  // A null refusal stands for the range sentence, which depends on the clock's year and is built
  // below. The first row has three bad fields and expects the name's sentence, which pins the
  // order; its email is what makes the form count as begun.
  const struct {
    const char* name;
    const char* email;
    const char* password;
    QString year;
    const char* refusal;
  } cases[] = {
      {"", "n@example.com", "", "", "Add your full name."},
      {"Nia", " ", "12345678", "1990", "Add your email address."},
      {"Nia", "n@example.com", "1234567", "1990", "Your password needs 8 characters minimum."},
      {"Nia", "n@example.com", "12345678", "", "Add the year you were born."},
      {"Nia", "n@example.com", "12345678", "1890", nullptr},
      {"Nia", "n@example.com", "12345678", QString::number(year + 1), nullptr},
      {"Kid", "kid@example.com", "longenough", QString::number(year - 5), "You must be 13 or older to use Quorvale."},
  };
  // The first year accepted is 119 back, since the one 120 back is already out. In 2026 the
  // sentence runs from 1907 to 2026.
  const QString range = QStringLiteral("Enter a birth year from %1 to %2.").arg(year - 119).arg(year);
  for (const auto& c : cases) {
    fill(c.name, c.email, c.password, c.year);
    EXPECT_TRUE(screen()->refusalLine()->isVisibleTo(screen())) << c.name << "|" << qPrintable(c.year);
    EXPECT_EQ(screen()->refusalLine()->text(), c.refusal ? QString::fromUtf8(c.refusal) : range);
    EXPECT_FALSE(enabled(screen()->submitButton()));
  }
  // Correcting the form must take the line away again as well as enable the button.
  fillValid();
  EXPECT_FALSE(screen()->refusalLine()->isVisibleTo(screen()));
  EXPECT_TRUE(enabled(screen()->submitButton()));
}

TEST_F(RegisterScreenTest, AnUnderThirteenIsRefusedByTheControllerWithNoAccount) {
  // The form never enables its button for a five-year-old, so the controller is called directly to
  // show that it refuses by itself.
  std::shared_ptr<RegisterController> controller = harness.container().read(registerProvider.notifier());
  const QDate young(thisYear() - 5, 6, 15);
  harness.await(controller->registerWithEmail(young, "Kid", "kid@example.com", "longenough"));
  EXPECT_EQ(snackbar(), "Sorry - we can't create a Quorvale account for you.");
  EXPECT_FALSE(harness.auth().currentUser());
  // No stage may be left behind, or the page would show the age gate to someone who has no
  // account.
  EXPECT_EQ(stage(), std::nullopt);
  // No account was made: the address still signs up.
  EXPECT_NO_THROW(harness.await(harness.auth().createUserWithEmailAndPassword("kid@example.com", "longenough")));
}

TEST_F(RegisterScreenTest, ARegistrationStampsTheAgeAndTermsAndSignsIn) {
  fillValid();
  press(screen()->submitButton());
  ASSERT_TRUE(harness.auth().currentUser());
  const platform::auth::AuthUser user = currentUser();
  EXPECT_EQ(user.email, "new@example.com");
  // The name was typed with spaces around it. Both the account and the stored document must carry
  // the trimmed form.
  EXPECT_EQ(user.displayName, "Nia Oduya");
  const auto stored = storedUser(user.uid);
  ASSERT_TRUE(stored.exists());
  EXPECT_EQ(stored.data().at("displayName").toString(), "Nia Oduya");
  EXPECT_EQ(stored.data().at("termsVersion").toString(), "2026-09-10");
  EXPECT_TRUE(stored.data().contains("ageConfirmedAt"));
  EXPECT_EQ(stage(), std::nullopt);
  EXPECT_TRUE(analyticsEvents().contains("sign_up"));
  // The redirect rules, not the page, take the new user to the return target.
  EXPECT_EQ(routerUnderTest().currentState().queryParameter("redirect"), "/teams/create");
}

TEST_F(RegisterScreenTest, AnAddressInUseShowsItsSentenceAndLeavesNoStage) {
  // Signing in and out again first means the address belongs to an account while nobody is signed
  // in, so the form can be used and the sign-up collides.
  signInWithPassword("ada");
  harness.signOut();
  fillValid("ada@example.com");
  press(screen()->submitButton());
  EXPECT_EQ(snackbar(), "An account already exists for that email. Log in instead.");
  EXPECT_EQ(stage(), std::nullopt);
  // After the failure the page must be back where it was: the form in view, no gate, and a label
  // that no longer says the account is being created.
  EXPECT_TRUE(screen()->formFrame()->isVisible());
  EXPECT_EQ(screen()->ageGateFrame(), nullptr);
  EXPECT_EQ(screen()->submitButton()->label(), "Create account");
}

TEST_F(RegisterScreenTest, LogInAndBackKeepTheQueryOnTheLoginPage) {
  EXPECT_EQ(footer()->link()->label(), "Log in");
  press(footer()->link());
  EXPECT_EQ(routeName(), "login");
  EXPECT_EQ(routerUnderTest().currentState().queryParameter("redirect"), "/teams/create");
  // A depth of one shows that login replaced the registration page and was not pushed on top of
  // it.
  EXPECT_EQ(depth(), 1u);

  // Nothing to pop: the back arrow replaces the page with the login page.
  go("/register?redirect=%2Fteams%2Ft1");
  ASSERT_NE(screen()->formFrame()->backButton(), nullptr);
  press(screen()->formFrame()->backButton());
  EXPECT_EQ(routeName(), "login");
  EXPECT_EQ(routerUnderTest().currentState().queryParameter("redirect"), "/teams/t1");

  // Pushed over another page, it pops back to it.
  go("/welcome");
  push("/register");
  press(screen()->formFrame()->backButton());
  EXPECT_EQ(location(), "/welcome");
}

TEST_F(RegisterScreenTest, TheAgeGateTakesOnlyTheLast120Years) {
  // The gate is reached through the Google button, since email registration asks for the year in
  // the form and leaves no stage waiting.
  chooseGoogleAccount("gail@example.com");
  press(screen()->findChild<ProviderSignInButtons*>()->googleButton());
  ASSERT_EQ(stage(), AccountSetupStage::needsAge);
  AgeGateView* gate = screen()->ageGate();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(screen()->ageGateFrame()->footer(), nullptr);
  const int year = thisYear();
  const struct {
    int year;
    bool enabled;
  } cases[] = {{year - 120, false}, {year - 119, true}, {year, true}, {year + 1, false}};
  for (const auto& c : cases) {
    type(gate->yearField(), QString::number(c.year));
    EXPECT_EQ(enabled(gate->continueButton()), c.enabled) << c.year;
    EXPECT_EQ(gate->refusalLine()->isVisibleTo(gate), !c.enabled) << "a waiting button says why";
  }

  type(gate->yearField(), QString::number(year - 20));
  press(gate->continueButton());
  EXPECT_EQ(stage(), std::nullopt);
  // Clearing the stage makes the page drop the gate, and its pointer is cleared at once, so this
  // need not wait for the deferred deletion.
  EXPECT_EQ(screen()->ageGate(), nullptr);
  const auto stored = storedUser(currentUser().uid);
  EXPECT_TRUE(stored.data().contains("ageConfirmedAt"));
}

// On a window 800 high the form's button shows whole: the footer ends the
// scrolling list instead of covering its foot.
TEST_F(RegisterScreenTest, OnAShortWindowTheButtonIsNotHiddenUnderTheFooter) {
  harness.root().resize(700, 800);
  // Lets the new size reach the layouts before any geometry is read.
  harness.settle();
  QScrollArea* list = nullptr;
  // Climbs from the button to the nearest enclosing scroll area, so the test does not depend on
  // how deep the frame nests its content.
  for (QWidget* up = screen()->submitButton(); up && !list; up = up->parentWidget())
    list = qobject_cast<QScrollArea*>(up);
  ASSERT_NE(list, nullptr);
  QWidget* button = screen()->submitButton();
  // The button's corner is mapped into the viewport's coordinates so that both rectangles share an
  // origin. Containment then needs the whole button in view, not just its top edge.
  const QRect shown(button->mapTo(list->viewport(), QPoint(0, 0)), button->size());
  EXPECT_TRUE(list->viewport()->rect().contains(shown)) << shown.bottom() << " in " << list->viewport()->height();
  // Being inside the scrolled widget is what makes the footer move with the form and not lie over
  // it.
  EXPECT_TRUE(list->widget()->isAncestorOf(footer()));
}

}  // namespace
}  // namespace qv::accounts
