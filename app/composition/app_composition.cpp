#include "app/composition/app_composition.h"

#include <QVBoxLayout>
#include <QWidget>

#include "app/composition/feature_lists.h"
#include "core/backend/backend_app.h"
#include "core/services/startup_providers.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_scope.h"
#include "platform/device/app_directories.h"
#include "platform/device/preferences_store.h"
#include "platform/router/router.h"
#include "platform/router/router_view.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace qv::app {

namespace {

// "/" has no page of its own: it always goes on to the login page.
platform::router::Route rootRoute() {
  return {
      .path = QStringLiteral("/"),
      .redirect = [](const platform::router::RouteState&) -> platform::async::Task<std::optional<QString>> {
        co_return QStringLiteral("/login");
      },
  };
}

// A lookup that fails leaves its part absent; start-up goes on without it.
template <class F>
auto absentOnFailure(F lookup) -> std::optional<decltype(lookup())> {
  try {
    return lookup();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

core::DeviceInfo gatherDeviceInfo() {
  return {.packageInfo = absentOnFailure(platform::device::readPackageInfo),
          .device = absentOnFailure(platform::device::readDeviceDescription)};
}

}  // namespace

AppComposition::AppComposition(QObject* owner) : QObject(owner) {
  core::BackendApp::initializeDefault(
      {.dataFolder = platform::device::dataFolder(), .serverFeatures = serverFeatures()});

  m_preferences = platform::device::PreferencesStore::openInDataFolder();
  m_container = std::make_unique<platform::state::Container>(std::vector<platform::state::Override>{
      core::environmentProvider.overrideWithValue(core::buildEnvironment()),
      core::sharedPreferencesProvider.overrideWithValue(m_preferences.get()),
      core::deviceInfoProvider.overrideWithValue(gatherDeviceInfo()),
  });

  core::ClientInstall install;
  for (core::ClientFeature feature : clientFeatures()) feature(install);
  m_router = std::make_unique<platform::router::Router>(platform::router::RouterConfig{
      .routes = install.routeTable(rootRoute()),
  });

  m_rootView = new QWidget;
  platform::state::provideContainer(m_rootView, *m_container);
  new core::ThemeScope(core::lightTheme(), m_rootView);
  auto* layout = new QVBoxLayout(m_rootView);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new platform::router::RouterView(*m_router, m_rootView));
  m_router->start();
}

AppComposition::~AppComposition() {
  // The views go before the router and container they read, and those
  // before the backend their providers hold.
  delete m_rootView;
  m_router.reset();
  m_container.reset();
  core::BackendApp::shutdownDefault();
}

}  // namespace qv::app
