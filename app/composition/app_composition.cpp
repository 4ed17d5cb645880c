/*
 * Builds the provider container first and then the widget tree that reads it, and takes them down
 * in the opposite order. The features' install functions fill one ClientInstall, from which both
 * the route table and the extra overrides are drawn. The default backend is expected to be running
 * already, yet it is shut down here.
 */
#include "app/composition/app_composition.h"

#include <QVBoxLayout>
#include <QWidget>

#include "app/composition/feature_lists.h"
#include "app/root/environment_scope.h"
#include "app/root/root_view.h"
#include "app/routes/route_lists.h"
#include "app/routes/router_provider.h"
#include "core/backend/backend_app.h"
#include "platform/device/preferences_store.h"
#include "platform/state/consumer_widget.h"
#include "platform/state/container.h"

namespace qv::app {
namespace {

core::ClientInstall installedClientFeatures() {
  core::ClientInstall install;
  for (core::ClientFeature feature : clientFeatures()) feature(install);
  return install;
}

// The start-up values, the route table and what the features supply to
// each other's seams.
std::vector<platform::state::Override> appOverrides(StartupValues& values,
                                                    platform::device::PreferencesStore* preferences) {
  const core::ClientInstall install = installedClientFeatures();
  std::vector<platform::state::Override> overrides{
      core::environmentProvider.overrideWithValue(values.environment),
      core::sharedPreferencesProvider.overrideWithValue(preferences),
      core::deviceInfoProvider.overrideWithValue(std::move(values.deviceInfo)),
      routesProvider.overrideWithValue(
          std::make_shared<const std::vector<platform::router::Route>>(appRoutes(install))),
  };
  overrides.insert(overrides.end(), install.overrides().begin(), install.overrides().end());
  return overrides;
}

}  // namespace

AppComposition::AppComposition(StartupValues values, QObject* owner)
    : QObject(owner), m_preferences(std::move(values.preferences)) {
  // The container gets a bare pointer, taken from the member since values.preferences has been
  // moved from. m_preferences is declared before m_container and so outlives it.
  m_container = std::make_unique<platform::state::Container>(appOverrides(values, m_preferences.get()));

  m_rootView = new QWidget;
  m_rootView->setObjectName(QStringLiteral("environment_scope"));
  EnvironmentScope::provide(m_rootView, {values.environment, core::appTitle(values.environment)});
  platform::state::provideContainer(m_rootView, *m_container);
  auto* layout = new QVBoxLayout(m_rootView);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new RootView(m_rootView));
}

// m_rootView is a QPointer: if the window has already deleted the view, it is null and the delete
// does nothing.
AppComposition::~AppComposition() {
  // The views go before the router and container they read, and those
  // before the backend their providers hold.
  delete m_rootView;
  m_container.reset();
  core::BackendApp::shutdownDefault();
}

}  // namespace qv::app
