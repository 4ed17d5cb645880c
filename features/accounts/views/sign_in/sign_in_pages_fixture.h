/*
 * Lets a test drive a sign-in page as a user would and read back the route, the page and the
 * snackbar. Building the fixture puts the slowed account chooser into the container, then sets up
 * the router, its view and the messenger on the harness's root widget. Navigation, resizing and
 * taps each end in harness.settle(), so their effects can be checked straight afterwards. The
 * order of bases and members matters, since the container uses the chooser and the route builders
 * use the page map.
 */
#pragma once

// The sign-in pages under test: the accounts' login fixture, a router over
// the sign-in routes (the page under test real, the others labelled with
// their route name) shown in the harness's window, and its snackbars.

#include <QDeadlineTimer>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <memory>

#include "core/errors/snackbar_messenger.h"
#include "core/ui/controls/pav_button.h"
#include "core/ui/controls/pav_icon_button.h"
#include "core/ui/controls/pav_text_button.h"
#include "core/ui/fields/pav_text_field.h"
#include "core/ui/layout/themed_text.h"
#include "features/accounts/data/accounts_fixture.h"
#include "features/accounts/state/account_providers.h"
#include "features/accounts/state/debug_sign_in_controller.h"
#include "features/accounts/state/forgot_password_controller.h"
#include "features/accounts/state/login_controller.h"
#include "features/accounts/state/pending_account_setup.h"
#include "features/accounts/state/register_controller.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/testing/input/real_input.h"

namespace qv::accounts::testing {

namespace router = platform::router;

using PageFactory = std::function<std::unique_ptr<QWidget>()>;

// The scripted Google and Apple sheet, answering after `wait` on the app's
// clock, so that a test can look at the pages while a sign-in runs.
class SlowAccountChooser final : public platform::auth::AccountChooser {
 public:
  // Keeps a reference, so the scripted answers must outlive this chooser.
  explicit SlowAccountChooser(platform::auth::ScriptedAccountChooser& answers) : m_answers(answers) {}
  async::Task<std::optional<platform::auth::ChosenAccount>> choose(
      QString providerId, QList<platform::auth::ChosenAccount> knownAccounts) override {
    // With the default wait of zero the clock is never touched; a longer wait needs `clock` to be
    // set first. The parameters are taken by value, so they are still valid after the delay has
    // suspended the coroutine.
    if (wait.count() > 0) co_await async::delay(wait, *clock);
    co_return co_await m_answers.choose(std::move(providerId), std::move(knownAccounts));
  }
  std::chrono::milliseconds wait{0};
  async::Clock* clock = nullptr;

 private:
  platform::auth::ScriptedAccountChooser& m_answers;
};

// Constructed before the accounts fixture, whose container takes the chooser.
struct SlowChooserHolder {
  // Held in a base rather than a member because members are built after all bases, too late for
  // the callback handed to AccountsTest. As the first base it is also destroyed after the accounts
  // fixture.
  std::unique_ptr<SlowAccountChooser> slowChooser;
};

class SignInPagesTest : private SlowChooserHolder, public AccountsTest {
 protected:
  // `pages`: the real page of each route name that has one.
  explicit SignInPagesTest(std::map<QString, PageFactory> pages)
      : AccountsTest([this](platform::auth::ScriptedAccountChooser& answers) {
          // Fills the holder base, which already exists at this point, and hands the container a
          // plain pointer; ownership stays with the holder.
          slowChooser = std::make_unique<SlowAccountChooser>(answers);
          return Overrides{accountChooserProvider.overrideWithValue(
              static_cast<platform::auth::AccountChooser*>(slowChooser.get()))};
        }),
        m_pages(std::move(pages)),
        m_router(config()) {
    // The callback above receives just the scripted answers, so the clock is supplied here, before
    // any test can ask for a delay.
    slowChooser->clock = &harness.clock();
    auto* layout = new QVBoxLayout(&harness.root());
    layout->setContentsMargins(0, 0, 0, 0);
    view = new router::RouterView(m_router, &harness.root());
    layout->addWidget(view);
    messenger = new core::SnackbarMessenger(&harness.root(), harness.clock());
    // One below the 840 at which a split page turns to two panes, so tests start in one column and
    // resize(840) crosses the limit.
    resize(839);
    harness.root().show();
  }

  // The height stays at 900, so a test varies the width alone.
  void resize(int width) {
    harness.root().resize(width, 900);
    harness.settle();
  }
  void go(const QString& location) {
    m_router.go(location);
    harness.settle();
  }
  void push(const QString& location) {
    m_router.push(location);
    harness.settle();
  }
  QString location() const { return m_router.location(); }
  QString routeName() const { return m_router.routeName(); }
  size_t depth() const { return m_router.stack().size(); }
  template <class Page>
  Page* page() const {
    // Null when the current page is of another type, for instance the label that stands in for a
    // route without a real page.
    return dynamic_cast<Page*>(view->currentPage());
  }
  // What the snackbar shows now, empty when nothing.
  QString snackbar() const { return messenger->current() ? messenger->current()->text : QString(); }

  static void type(core::ui::PavTextField* field, const QString& text) { field->setText(text); }
  // Taps and waits until no sign-in action runs any more.
  void press(core::ui::Pressable* button) {
    tap(button);
    // Ten seconds of real time, not of the harness's clock. When it runs out the loop just ends
    // without reporting a failure, so the test's own checks have to notice an action that is still
    // running.
    QDeadlineTimer deadline(10000);
    while (anyActionRuns() && !deadline.hasExpired()) {
      QThread::msleep(1);
      harness.settle();
    }
  }
  // Taps and lets posted work run, leaving a slow action running.
  void tap(core::ui::Pressable* button) {
    platform::testing::click(button);
    harness.settle();
  }
  // Pages disable a button by giving it an empty action, so having an action is the test for
  // enabled.
  static bool enabled(const core::ui::Pressable* button) { return button->hasAction(); }

  // Queue the account before the press that opens the sheet, since the scripted chooser answers
  // from what has been queued.
  void chooseGoogleAccount(const QString& email) {
    chooser.queue(platform::auth::ChosenAccount{email, std::nullopt, std::nullopt});
  }
  SlowAccountChooser& slowSheet() { return *slowChooser; }
  std::optional<AccountSetupStage> stage() { return harness.container().read(pendingAccountSetupProvider); }

  router::Router& routerUnderTest() { return m_router; }
  router::RouterView* view = nullptr;
  core::SnackbarMessenger* messenger = nullptr;

 private:
  // press() waits on exactly these controllers. An action run by another one has to be added here,
  // or press() may return while it is still running.
  bool anyActionRuns() {
    platform::state::Container& container = harness.container();
    return container.read(loginProvider).isLoading() || container.read(registerProvider).isLoading() ||
           container.read(forgotPasswordProvider).isLoading() || container.read(debugSignInProvider).isLoading();
  }
  router::Route route(const char* path, const char* name, std::vector<router::Route> children = {}) {
    const QString routeName = QString::fromLatin1(name);
    // The builder outlives this call, so it captures the name by value. It looks the page up when
    // the route is built, and calls the factory each time, so every build gets a fresh widget.
    router::PageBuilder builder = [this, routeName](const router::RouteState& state) {
      const auto real = m_pages.find(routeName);
      if (real != m_pages.end()) return router::Page{.widget = real->second()};
      auto label = std::make_unique<QLabel>(state.location);
      label->setObjectName(routeName);
      return router::Page{.widget = std::move(label)};
    };
    return {.path = QString::fromLatin1(path),
            .name = routeName,
            .builder = std::move(builder),
            .routes = std::move(children)};
  }
  router::RouterConfig config() {
    router::RouterConfig config;
    config.initialLocation = QStringLiteral("/welcome");
    // Forgot-password is a child of the login route, hence its path has no leading slash.
    config.routes = {
        route("/welcome", "welcome"),          route("/login", "login", {route("forgot-password", "forgot-password")}),
        route("/register", "register"),        route("/join", "join"),
        route("/teams/create", "create-team"), route("/organizations/create", "create-organization")};
    return config;
  }

  // Declared before m_router so that the page map is complete before the router, whose builders
  // read it, is constructed.
  std::map<QString, PageFactory> m_pages;
  router::Router m_router;
};

}  // namespace qv::accounts::testing
