#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "core/services/app_environment.h"
#include "core/services/startup_providers.h"
#include "platform/device/preferences_store.h"

class QWidget;

namespace qv::platform::state {
class Container;
}

namespace qv::app {

// What start-up hands the composition: the three values the container has
// no defaults for.
struct StartupValues {
  core::AppEnvironment environment = core::AppEnvironment::prod;
  std::unique_ptr<platform::device::PreferencesStore> preferences;
  core::DeviceInfo deviceInfo;
};

// The composition root, the one place that knows every feature: over the
// default backend app (started with every feature's server side) it builds
// the provider container with the start-up values and every feature's
// routes, and the view tree: the environment scope holding the container,
// holding the root view. It lives as long as the window it was made for.
class AppComposition : public QObject {
 public:
  // Makes `rootView()` for a window; the caller puts it in the window.
  AppComposition(StartupValues values, QObject* owner);
  ~AppComposition() override;

  QWidget* rootView() const { return m_rootView; }
  platform::state::Container& container() const { return *m_container; }

 private:
  std::unique_ptr<platform::device::PreferencesStore> m_preferences;
  std::unique_ptr<platform::state::Container> m_container;
  QPointer<QWidget> m_rootView;
};

}  // namespace qv::app
