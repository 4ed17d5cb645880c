#pragma once

#include <memory>

#include "platform/state/consumer_widget.h"

namespace qv::core {
class SystemBrightness;
class ThemeScope;
}  // namespace qv::core
namespace qv::platform::router {
class Router;
class RouterView;
}  // namespace qv::platform::router

namespace qv::app {

class RootListeners;

// The top of the app's views, under the environment scope and the provider
// container: the window's title, the theme of the user's theme mode, the
// window's snackbars and the router's pages, behind the update gate. From its
// first render it keeps the push and update work running (RootListeners).
class RootView : public platform::state::ConsumerWidget {
  Q_OBJECT

 public:
  explicit RootView(QWidget* parent = nullptr);
  ~RootView() override;

  platform::router::RouterView* routerView() const { return m_routerView; }
  core::ThemeScope* themeScope() const { return m_themeScope; }

 protected:
  void render() override;

 private:
  core::ThemeScope* m_themeScope;
  std::unique_ptr<core::SystemBrightness> m_brightness;
  std::shared_ptr<platform::router::Router> m_router;
  QWidget* m_gate = nullptr;
  platform::router::RouterView* m_routerView = nullptr;
  std::unique_ptr<RootListeners> m_listeners;
};

}  // namespace qv::app
