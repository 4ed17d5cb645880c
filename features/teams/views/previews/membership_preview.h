#pragma once

#include <QString>
#include <vector>

#include "backend/core/server_install.h"
#include "features/teams/views/previews/preview_backend.h"

namespace qv::teams {

// The membership screens on their own, for looking at them: "invite" (an
// admin's invite screen), "join" (a code looked up, its team to join) and
// "pending-invites" (a team's open invites). The app hands in its server
// sides, which the screens' callables run on.
class MembershipPreview : public previews::RoutedPreview {
 public:
  MembershipPreview(const QString& screen, std::vector<backend::ServerFeature> serverFeatures,
                    QWidget* parent = nullptr);

  static bool knows(const QString& screen);
};

}  // namespace qv::teams
