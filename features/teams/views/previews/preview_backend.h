#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "backend/core/server_install.h"
#include "platform/docdb/value.h"
#include "platform/router/route.h"
#include "platform/router/router.h"

namespace qv::platform::state {
class Container;
}

// What the team screens' preview views share: an in-memory backend with a
// signed-up user and their documents, a container past the access rules (no
// server side is installed), labelled pages for routes outside the preview,
// and the view tree around the router.
namespace qv::teams::previews {

using Documents = std::vector<std::pair<QString, platform::docdb::Map>>;

// Starts the default backend app (with the server sides given, for views
// that call them), signs "ada@example.com" up and writes the documents made
// for the new uid, replacing whatever was there.
void signUpAndSeed(const std::function<Documents(const QString& uid)>& documentsFor,
                   std::vector<backend::ServerFeature> serverFeatures = {});
// A container whose database is the trusted one of the default backend app.
std::unique_ptr<platform::state::Container> trustedContainer();

// A page naming its route and location.
platform::router::PageBuilder labelledPage();
platform::router::Route labelledRoute(const char* path, const char* name);

// Fills `preview` with the theme scope (light, or dark when asked), the
// router's view and a snackbar messenger under the container, then starts
// the router.
void showRouted(QWidget& preview, platform::state::Container& container, platform::router::Router& router,
                bool dark = false);
// Deletes the preview's views before the router, the container and the
// backend app they read.
void tearDown(QWidget& preview, std::unique_ptr<platform::router::Router>& router,
              std::unique_ptr<platform::state::Container>& container);

// A preview view over the default backend app: a subclass seeds the backend
// (`signUpAndSeed`), then shows its routes; deleting it tears all down in
// order (`tearDown`).
class RoutedPreview : public QWidget {
 public:
  ~RoutedPreview() override;

 protected:
  explicit RoutedPreview(QWidget* parent);

  // Shows `config`'s routes through a trusted container and starts the router.
  void showRoutes(platform::router::RouterConfig config, bool dark = false);
  platform::router::Router& router() { return *m_router; }

 private:
  std::unique_ptr<platform::state::Container> m_container;
  std::unique_ptr<platform::router::Router> m_router;
};

}  // namespace qv::teams::previews
