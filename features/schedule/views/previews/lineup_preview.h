#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace qv::platform::device {
class PreferencesStore;
}
namespace qv::platform::router {
class Router;
}
namespace qv::platform::state {
class Container;
}

namespace qv::schedule {

// An event's lineup as its team's admin sees it, for looking at it:
// "lineup-hockey", "lineup-soccer" or "lineup-baseball", each also with
// "-dark"; a few players placed, the rest going and free to place.
class LineupPreview : public QWidget {
 public:
  explicit LineupPreview(const QString& name, QWidget* parent = nullptr);
  ~LineupPreview() override;

  static bool knows(const QString& name);
  static QString names();

 private:
  std::unique_ptr<platform::device::PreferencesStore> m_preferences;
  std::unique_ptr<platform::state::Container> m_container;
  std::unique_ptr<platform::router::Router> m_router;
};

}  // namespace qv::schedule
