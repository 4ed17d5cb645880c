#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace qv::platform::router {
class Router;
}
namespace qv::platform::state {
class Container;
}

namespace qv::teams {

// A team screen on its own, for looking at it: an in-memory backend with a
// signed-in member of three teams and the screen's route open. `screen` is
// "my-teams", "create-team" or "jersey-designer" (set-up, for a hockey team).
class TeamScreensPreview : public QWidget {
  Q_OBJECT

 public:
  explicit TeamScreensPreview(const QString& screen, QWidget* parent = nullptr);
  ~TeamScreensPreview() override;

  static bool knows(const QString& screen);

 private:
  std::unique_ptr<platform::state::Container> m_container;
  std::unique_ptr<platform::router::Router> m_router;
};

}  // namespace qv::teams
