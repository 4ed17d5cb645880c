#pragma once

// Team screens on a test router over the client's own session: the routes
// a test names (its screens, labelled pages for where they lead), a router
// view in the harness's root, and the snackbar area.

#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "core/errors/snackbar_messenger.h"
#include "features/teams/state/teams_client_fixture.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"

namespace qv::teams::testing {

// A page showing its location, named after its route.
inline platform::router::Route labelledRoute(const QString& path, const QString& name) {
  platform::router::PageBuilder builder = [](const platform::router::RouteState& state) {
    auto label = std::make_unique<QLabel>(state.location);
    label->setObjectName(state.name);
    return platform::router::Page{.widget = std::move(label)};
  };
  return {.path = path, .name = name, .builder = std::move(builder)};
}

class TeamsScreenTest : public TeamsClientTest {
 protected:
  using TeamsClientTest::TeamsClientTest;
  // The view goes before the router it shows.
  ~TeamsScreenTest() override {
    delete view;
    delete messenger;
  }

  void startRouter(std::vector<platform::router::Route> routes, int width = 600, int height = 800) {
    platform::router::RouterConfig config;
    config.routes = std::move(routes);
    router = std::make_unique<platform::router::Router>(std::move(config));
    auto* layout = new QVBoxLayout(&harness.root());
    layout->setContentsMargins(0, 0, 0, 0);
    view = new platform::router::RouterView(*router, &harness.root());
    layout->addWidget(view);
    messenger = new core::SnackbarMessenger(&harness.root(), harness.clock());
    harness.root().resize(width, height);
    harness.root().show();
  }
  void go(const QString& location, std::any extra = {}) {
    router->go(location, std::move(extra));
    harness.settle();
  }
  void push(const QString& location, std::any extra = {}) {
    router->push(location, std::move(extra));
    harness.settle();
  }
  QString location() const { return router->location(); }
  QWidget* page() const { return view->currentPage(); }
  template <class W>
  W* shown() const {
    return qobject_cast<W*>(page()) ? qobject_cast<W*>(page()) : page()->findChild<W*>();
  }
  QString snackbar() const { return messenger->current() ? messenger->current()->text : QString(); }

  std::unique_ptr<platform::router::Router> router;
  platform::router::RouterView* view = nullptr;
  core::SnackbarMessenger* messenger = nullptr;
};

}  // namespace qv::teams::testing
