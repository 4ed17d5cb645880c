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

// The roster, the team settings and the seasons on their own, for looking
// at them: an admin of a hockey team with a full roster, a next game with
// answers, dues and an earlier season. `screen` is "roster",
// "team-settings", "start-season" (the sheet over the roster) or
// "season-history".
class TeamPagesPreview : public QWidget {
  Q_OBJECT

 public:
  explicit TeamPagesPreview(const QString& screen, QWidget* parent = nullptr);
  ~TeamPagesPreview() override;

  static bool knows(const QString& screen);

 private:
  std::unique_ptr<platform::state::Container> m_container;
  std::unique_ptr<platform::router::Router> m_router;
};

}  // namespace qv::teams
