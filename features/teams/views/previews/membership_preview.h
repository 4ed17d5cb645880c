#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "backend/core/server_install.h"

namespace qv::platform::router {
class Router;
}
namespace qv::platform::state {
class Container;
}

namespace qv::teams {

// The membership screens on their own, for looking at them: "invite" (an
// admin's invite screen), "join" (a code looked up, its team to join) and
// "pending-invites" (a team's open invites). The app hands in its server
// sides, which the screens' callables run on.
class MembershipPreview : public QWidget {
  Q_OBJECT

 public:
  MembershipPreview(const QString& screen, std::vector<backend::ServerFeature> serverFeatures,
                    QWidget* parent = nullptr);
  ~MembershipPreview() override;

  static bool knows(const QString& screen);

 private:
  std::unique_ptr<platform::state::Container> m_container;
  std::unique_ptr<platform::router::Router> m_router;
};

}  // namespace qv::teams
