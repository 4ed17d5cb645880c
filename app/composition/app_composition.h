#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace qv::platform::device {
class PreferencesStore;
}
namespace qv::platform::router {
class Router;
}
namespace qv::platform::state {
class Container;
}

namespace qv::app {

// The composition root, the one place that knows every feature: it starts
// the default backend app with every feature's server side, builds the
// provider container, the router over every feature's routes and the root
// view. It lives as long as the window it was made for.
class AppComposition : public QObject {
 public:
  // Makes `rootView()` for a window; the caller puts it in the window.
  explicit AppComposition(QObject* owner);
  ~AppComposition() override;

  QWidget* rootView() const { return m_rootView; }
  platform::state::Container& container() const { return *m_container; }
  platform::router::Router& router() const { return *m_router; }

 private:
  std::unique_ptr<platform::device::PreferencesStore> m_preferences;
  std::unique_ptr<platform::state::Container> m_container;
  std::unique_ptr<platform::router::Router> m_router;
  QPointer<QWidget> m_rootView;
};

}  // namespace qv::app
