#pragma once

#include <QWidget>
#include <memory>

namespace qv::platform::router {
class Router;
}
namespace qv::platform::state {
class Container;
}

namespace qv::teams {

// The team shell on its own, for looking at it: an in-memory backend with a
// signed-in manager of two teams, news in Schedule and Chat, and the team's
// roster tab open. The tab pages are labels naming their location.
class TeamShellPreview : public QWidget {
  Q_OBJECT

 public:
  explicit TeamShellPreview(QWidget* parent = nullptr);
  ~TeamShellPreview() override;

 private:
  std::unique_ptr<platform::state::Container> m_container;
  std::unique_ptr<platform::router::Router> m_router;
};

}  // namespace qv::teams
