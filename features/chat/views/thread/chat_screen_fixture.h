/*
 * Sets up a router, its view and a snackbar messenger inside the harness's root widget. A test
 * calls showPage(), or startRouter() and then go(), before it uses page() or snackbar(), because
 * the pointers behind them are null until then. Helpers that navigate or click settle the harness
 * before they return, so the next check sees the outcome.
 */
#pragma once

// Chat views on a test router over the chat fixture's people: the page a
// test builds among labelled routes, the snackbar area, and the helpers
// that tap, answer sheets and read texts as a person would.

#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "backend/chat/chat_fixture.h"
#include "core/errors/snackbar_messenger.h"
#include "core/ui/base/pressable.h"
#include "core/ui/layout/themed_text.h"
#include "core/ui/sheets/confirm_sheet.h"
#include "core/ui/sheets/sheet_host.h"
#include "features/accounts/state/auth_state_providers.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/container.h"
#include "platform/testing/input/real_input.h"

namespace qv::chat::testing {

// The label shows the full location and carries the route's name as its object name, so a test can
// tell where a navigation ended and with which parameters.
inline platform::router::Route labelledChatRoute(const QString& path, const QString& name) {
  platform::router::PageBuilder builder = [](const platform::router::RouteState& state) {
    auto label = std::make_unique<QLabel>(state.location);
    label->setObjectName(state.name);
    return platform::router::Page{.widget = std::move(label)};
  };
  return {.path = path, .name = name, .builder = std::move(builder)};
}

class ChatScreenFixture : public ChatFixture {
 protected:
  using ChatFixture::ChatFixture;
  // The view was given a reference to the router, and this body runs before the router member is
  // destroyed. Left to its parent widget, the view would outlive the router. Deleting null is
  // harmless if no router was started.
  ~ChatScreenFixture() override {
    delete view;
    delete messenger;
  }

  // Call it once per test, as the root widget takes one layout and a second call would overwrite
  // view and messenger.
  void startRouter(std::vector<platform::router::Route> routes, int width = 600, int height = 800) {
    platform::router::RouterConfig config;
    config.routes = std::move(routes);
    router = std::make_unique<platform::router::Router>(std::move(config));
    auto* layout = new QVBoxLayout(&harness.root());
    layout->setContentsMargins(0, 0, 0, 0);
    view = new platform::router::RouterView(*router, &harness.root());
    layout->addWidget(view);
    messenger = new core::SnackbarMessenger(&harness.root(), harness.clock());
    // Sized before it is shown, so the page is first laid out at the width the test asked for.
    harness.root().resize(width, height);
    harness.root().show();
  }
  // A page at "/page" holding what `make` builds.
  void showPage(std::function<QWidget*()> make, std::vector<platform::router::Route> more = {}, int width = 600) {
    // The builder keeps its own copy of make, since it runs after this lambda is created and may
    // run again. The page takes ownership of the widget that make returns.
    platform::router::PageBuilder builder = [make](const platform::router::RouteState&) {
      return platform::router::Page{.widget = std::unique_ptr<QWidget>(make())};
    };
    // Goes in front of the routes the test adds.
    more.insert(more.begin(), {.path = "/page", .name = "page", .builder = std::move(builder)});
    startRouter(std::move(more), width);
    go("/page");
  }
  void go(const QString& location) {
    router->go(location);
    harness.settle();
  }
  QWidget* page() const { return view->currentPage(); }
  std::optional<QString> currentUid() { return harness.container().read(accounts::currentUidProvider); }
  QString snackbar() const { return messenger->current() ? messenger->current()->text : QString(); }
  // Moves the harness's clock, which the messenger was given, so no real time is spent waiting.
  void dismissSnackbar() { harness.advance(std::chrono::seconds(5)); }

  core::ui::SheetHost* sheet() const { return core::ui::SheetHost::topmost(&harness.root()); }
  template <class Content>
  Content* sheetContent() const {
    core::ui::SheetHost* host = sheet();
    // Searches below the sheet's content widget and gives null when no sheet is open or it holds
    // another type.
    return host ? host->content()->findChild<Content*>() : nullptr;
  }
  // Clicks as a person does, through the shown window.
  void tap(QWidget* widget) {
    // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
    // carries on.
    ASSERT_NE(widget, nullptr);
    platform::testing::click(widget);
    harness.settle();
  }
  void answer(bool confirm) {
    auto* asked = sheetContent<core::ui::ConfirmSheet>();
    ASSERT_NE(asked, nullptr);
    // The cast gives both branches a common pointer type.
    tap(confirm ? static_cast<QWidget*>(asked->confirmButton()) : asked->cancelButton());
  }
  static QStringList textsIn(const QWidget* widget) {
    QStringList texts;
    if (!widget) return texts;
    for (const QWidget* child : widget->findChildren<QWidget*>()) {
      // isVisibleTo() judges visibility relative to the given widget, so texts hidden inside it
      // are left out even if the widget itself is not on screen.
      if (const auto* text = dynamic_cast<const core::ui::ThemedText*>(child); text && text->isVisibleTo(widget))
        texts << text->shownText();
    }
    return texts;
  }
  // The thread's stored messages, newest first, past the rules.
  std::vector<Message> stored(const MessageThread& thread) {
    const auto snapshot = harness.await(
        harness.trusted().collection(thread.messagesPath()).orderBy("createdAt", docdb::Direction::Descending).get());
    std::vector<Message> messages;
    for (const auto& doc : snapshot.docs()) messages.push_back(core::fromData<Message>(doc.data(), doc.id()));
    return messages;
  }

  // Declared here as the owner, while view and messenger are raw pointers deleted in the
  // destructor.
  std::unique_ptr<platform::router::Router> router;
  platform::router::RouterView* view = nullptr;
  core::SnackbarMessenger* messenger = nullptr;
};

}  // namespace qv::chat::testing
