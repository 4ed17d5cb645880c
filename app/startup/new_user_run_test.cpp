// A newcomer's first run through the whole app over the embedded backend:
// register from the welcome page, land on the create-team page, sign out,
// sign back in, forget the password, reset it from the link in the outbox
// mail, and sign in with the new one while the old one is refused.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QThread>
#include <QUrlQuery>
#include <functional>

#include "app/composition/app_composition.h"
#include "app/routes/router_provider.h"
#include "app/startup/app_startup.h"
#include "backend/core/local_backend.h"
#include "backend/mail/outbox.h"
#include "core/backend/backend_app.h"
#include "core/errors/snackbar_messenger.h"
#include "core/time/date_time.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/confirm_sheet_button.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/views/login/login_screen.h"
#include "features/accounts/views/register/register_screen.h"
#include "features/accounts/views/reset/forgot_password_screen.h"
#include "features/accounts/views/sign_out_button.h"
#include "features/accounts/views/welcome/welcome_screen.h"
#include "features/teams/views/create/create_team_screen.h"
#include "platform/auth/auth.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/container.h"
#include "platform/testing/support/event_loop.h"
#include "platform/testing/support/http_request.h"

namespace qv::app {
namespace {

using core::ui::PavButton;
using core::ui::PavTextButton;

// Shared by the form fields, the search through the mails and the final check, so all of them mean
// the same account.
const QString kEmail = QStringLiteral("nia.oduya@example.com");
const QString kFirstPassword = QStringLiteral("first-password-1");
// The spaces are of use: they have to survive the percent-encoding of the reset form and still
// match when typed on the login page.
const QString kNewPassword = QStringLiteral("second password 2");

using platform::testing::HttpAnswer;
using platform::testing::postForm;
using platform::testing::sendHttp;

// Starts the whole app for each test and offers helpers that wait for pages, press buttons and
// read the outbox. Sign-ins and page changes finish later than the press that causes them, so the
// helpers poll for a result and never assume it is there at once.
class NewUserRunTest : public testing::Test {
 protected:
  NewUserRunTest() {
    // No data folder and no openPreferences are given, so the backend's data and the preferences
    // stay in memory and each run begins without accounts.
    StartupOptions options;
    options.environment = core::AppEnvironment::local;
    options.printLine = [](const QString&) {};
    composition = startApp(window, std::move(options));
    window.resize(900, 760);
    window.show();
    platform::testing::settle();
  }
  ~NewUserRunTest() override {
    // Detaching the view first keeps the window from deleting it. The backend is shut down last,
    // since the composition was built over it.
    window.takeCentralWidget();
    composition.reset();
    core::BackendApp::shutdownDefault();
  }

  platform::router::Router& router() { return *composition->container().read(routerProvider); }
  platform::auth::Auth& auth() { return core::BackendApp::defaultApp().auth(); }

  // Runs the event loop until `done` holds (sign-ins hash passwords off the
  // loop, pages slide in on the real clock); false after thirty seconds.
  static bool waitUntil(const std::function<bool()>& done) {
    // The condition is tested before the deadline, so one that already holds returns at once. The
    // short sleep between rounds gives worker threads time without keeping the processor busy.
    QDeadlineTimer deadline(30000);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      platform::testing::settle();
      QThread::msleep(2);
    }
    return true;
  }
  // Compares the path alone, so "/register" is reached even when the location carries a redirect
  // parameter.
  bool reaches(const QString& path) {
    return waitUntil([&] { return platform::router::Location::parse(router().location()).path == path; });
  }

  // The page the router shows now, when it is (or holds) a `Page`.
  template <class Page>
  Page* shown() {
    auto* view = window.findChild<platform::router::RouterView*>();
    QWidget* page = view ? view->currentPage() : nullptr;
    if (!page) return nullptr;
    // findChild looks only at descendants, so the page itself has to be tested first. This lets a
    // test ask for a whole screen or for a widget inside one, as with the sign-out button in the
    // settings.
    if (auto* itself = dynamic_cast<Page*>(page)) return itself;
    return page->findChild<Page*>();
  }
  template <class Page>
  Page* waitForPage() {
    // The page is looked up again in every round, because the router may replace it while the wait
    // goes on. The result is null when no such page came up in time, so callers check it.
    Page* page = nullptr;
    waitUntil([&] { return (page = shown<Page>()) != nullptr && page->isVisible(); });
    return page;
  }
  template <class Button>
  static Button* buttonLabelled(QWidget* inside, const QString& label) {
    // The label has to match exactly, and hidden buttons are passed over.
    for (Button* button : inside->findChildren<Button*>()) {
      if (button->label() == label && button->isVisible()) return button;
    }
    return nullptr;
  }
  // Returns void because the ASSERT macros need that. A failed one leaves only this function, and
  // the calling test goes on.
  static void press(core::ui::Pressable* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->hasAction());
    button->activate();
    platform::testing::settle();
  }
  QString snackbar() {
    auto* messenger = window.findChild<core::SnackbarMessenger*>();
    // An empty text stands for no messenger and for no current message, so it can be printed in a
    // failure report without a check.
    return messenger && messenger->current() ? messenger->current()->text : QString();
  }

  void signInOnTheLoginPage(const QString& password) {
    accounts::LoginScreen* login = waitForPage<accounts::LoginScreen>();
    ASSERT_NE(login, nullptr);
    // The address is padded on purpose: signing in works only if the spaces around it are dropped.
    login->emailField()->setText("  " + kEmail + " ");
    login->passwordField()->setText(password);
    press(login->submitButton());
  }
  void signOutFromTheSettings() {
    // Goes straight to the route, so the helper works from whichever page the test is on.
    router().go(QStringLiteral("/account/settings"));
    // The button takes its action once it has rendered.
    ASSERT_TRUE(waitUntil([&] {
      // Looks the button up anew each time and waits for its action, because press() fails on a
      // button without one.
      accounts::SignOutButton* signOut = shown<accounts::SignOutButton>();
      return signOut && signOut->isVisible() && signOut->button()->hasAction();
    }));
    press(shown<accounts::SignOutButton>()->button());
    core::ui::ConfirmSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      // The lambda leaves the sheet it found in the outer variable, which is therefore set once
      // the wait has succeeded.
      core::ui::SheetHost* host = core::ui::SheetHost::topmost(&window);
      return host && (sheet = host->findChild<core::ui::ConfirmSheet*>()) != nullptr;
    }));
    press(sheet->confirmButton());
    // Waits for the user to be gone but not for the router, so a caller that cares about the next
    // page has to wait for it separately.
    ASSERT_TRUE(waitUntil([&] { return !auth().currentUser(); }));
  }
  // The one mail in the outbox for the address, and the link in it.
  QUrl resetLinkInTheOutbox() {
    // The folder is asked of the running backend, so the test does not depend on where the outbox
    // lies.
    const QDir outbox(core::BackendApp::defaultApp().backend().services().outbox.folder());
    QString link;
    // The mail may be written a little later than the page reports success, so the folder is read
    // again until a link turns up. After a timeout the link is still empty and the caller gets an
    // empty URL.
    waitUntil([&] {
      for (const QString& name : outbox.entryList({"*.eml"}, QDir::Files)) {
        QFile file(outbox.filePath(name));
        // A file that cannot be opened is skipped and gets another chance in the next round.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString mail = QString::fromUtf8(file.readAll());
        if (!mail.contains("To: " + kEmail)) continue;
        // Any port is accepted, and the link ends at the first white space. Without a match
        // captured(0) is empty, which keeps the wait going.
        link = QRegularExpression(R"(http://127\.0\.0\.1:\d+/auth/action\?\S+)").match(mail).captured(0);
      }
      return !link.isEmpty();
    });
    return QUrl(link);
  }

  QMainWindow window;
  // Declared after the window and so destroyed before it, though the destructor has already
  // emptied it by then.
  std::unique_ptr<AppComposition> composition;
};

TEST_F(NewUserRunTest, RegisterSignOutSignInAndResetAForgottenPassword) {
  // Welcome, then "Create a team" leads to the registration.
  ASSERT_TRUE(reaches("/welcome"));
  accounts::WelcomeScreen* welcome = waitForPage<accounts::WelcomeScreen>();
  ASSERT_NE(welcome, nullptr);
  press(buttonLabelled<PavButton>(welcome, "Create a team"));
  ASSERT_TRUE(reaches("/register"));
  // The redirect remembers what the newcomer wanted; it is the page the registration has to lead
  // to below.
  EXPECT_EQ(router().currentState().queryParameter("redirect"), "/teams/create");

  // The form, with the birth year of someone thirty.
  accounts::RegisterScreen* registration = waitForPage<accounts::RegisterScreen>();
  ASSERT_NE(registration, nullptr);
  // The year is worked out from today's date so that the age stays the same in later years: in
  // 2030 the form gets 2000.
  const int thisYear = core::DateTime::now().localDate().year();
  registration->nameField()->setText("Nia Oduya");
  registration->emailField()->setText(kEmail);
  registration->passwordField()->setText(kFirstPassword);
  registration->birthYearField()->setText(QString::number(thisYear - 30));
  press(registration->submitButton());
  // The location is printed on failure to show where the router ended up instead.
  ASSERT_TRUE(reaches("/teams/create")) << router().location().toStdString();
  ASSERT_NE(waitForPage<teams::CreateTeamScreen>(), nullptr);
  ASSERT_TRUE(auth().currentUser());
  // The name typed into the form has to arrive in the account itself.
  EXPECT_EQ(auth().currentUser()->displayName, "Nia Oduya");

  // Out, and back in with the address typed with spaces around it.
  signOutFromTheSettings();
  ASSERT_TRUE(reaches("/welcome")) << router().location().toStdString();
  // Fetched again, because the earlier pointer belongs to a page the router has left since.
  welcome = waitForPage<accounts::WelcomeScreen>();
  ASSERT_NE(welcome, nullptr);
  // This one is a text button, a different class from the "Create a team" button, so the template
  // argument differs.
  press(buttonLabelled<PavTextButton>(welcome, "Log in"));
  ASSERT_TRUE(reaches("/login"));
  signInOnTheLoginPage(kFirstPassword);
  // A refused sign-in shows its reason in the snackbar, so that text goes into the failure report.
  ASSERT_TRUE(waitUntil([&] { return auth().currentUser().has_value(); })) << snackbar().toStdString();
  // The user is set before the router has moved on. Waiting for it to leave the login page keeps
  // that move from mixing with the jump to the settings that follows.
  ASSERT_TRUE(
      waitUntil([&] { return !platform::router::Location::parse(router().location()).path.startsWith("/login"); }));
  signOutFromTheSettings();

  // Forgot the password: the reset goes out to the address.
  router().go(QStringLiteral("/login"));
  accounts::LoginScreen* login = waitForPage<accounts::LoginScreen>();
  ASSERT_NE(login, nullptr);
  press(login->forgotButton());
  ASSERT_TRUE(reaches("/login/forgot-password"));
  accounts::ForgotPasswordScreen* forgot = waitForPage<accounts::ForgotPasswordScreen>();
  ASSERT_NE(forgot, nullptr);
  forgot->emailField()->setText(kEmail);
  press(forgot->sendButton());
  // The notice marks the request as done; only then does it make sense to look for the mail.
  ASSERT_TRUE(waitUntil([&] { return forgot->notice() != nullptr; })) << snackbar().toStdString();

  // The mail's link opens the backend's page, whose form takes the new password.
  const QUrl link = resetLinkInTheOutbox();
  // An empty URL means that no mail with a link came within thirty seconds.
  ASSERT_TRUE(link.isValid() && !link.isEmpty());
  // Opening the page must not use up the code, since the same code is posted below.
  const HttpAnswer page = sendHttp("GET", link);
  EXPECT_EQ(page.status, 200);
  ASSERT_TRUE(page.body.contains("name=\"newPassword\"")) << page.body.toStdString();
  // The code is fully decoded here because it is encoded again for the form. Encoding it as it
  // stands in the link would do so twice and turn a "%2B" into "%252B".
  const QString code = QUrlQuery(link).queryItemValue("oobCode", QUrl::FullyDecoded);
  QUrl action = link;
  // A null string removes the query altogether, so the parameters travel in the form's body alone.
  action.setQuery(QString());
  // The password goes out as "second%20password%202".
  const QByteArray form = "mode=resetPassword&oobCode=" + QUrl::toPercentEncoding(code) +
                          "&newPassword=" + QUrl::toPercentEncoding(kNewPassword);
  const HttpAnswer saved = postForm(action, form);
  EXPECT_EQ(saved.status, 200) << saved.body.toStdString();

  // The old password no longer opens the account; the new one does.
  router().go(QStringLiteral("/login"));
  signInOnTheLoginPage(kFirstPassword);
  // The refusal arrives later, so the message is awaited first. Checked any earlier, the missing
  // user below would prove nothing.
  EXPECT_TRUE(waitUntil([&] { return snackbar() == "That email and password don't match."; }))
      << snackbar().toStdString();
  EXPECT_FALSE(auth().currentUser());
  // The refused attempt leaves the login page up, so the next one types over the same fields.
  EXPECT_EQ(platform::router::Location::parse(router().location()).path, "/login");
  signInOnTheLoginPage(kNewPassword);
  ASSERT_TRUE(waitUntil([&] { return auth().currentUser().has_value(); })) << snackbar().toStdString();
  // The account carries the plain address, although the login page was given one with spaces
  // around it.
  EXPECT_EQ(auth().currentUser()->email, kEmail);
  EXPECT_TRUE(
      waitUntil([&] { return !platform::router::Location::parse(router().location()).path.startsWith("/login"); }));
}

}  // namespace
}  // namespace qv::app
