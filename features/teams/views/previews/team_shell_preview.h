#pragma once

#include "features/teams/views/previews/preview_backend.h"

namespace qv::teams {

// The team shell on its own, for looking at it: an in-memory backend with a
// signed-in manager of two teams, news in Schedule and Chat, and the team's
// roster tab open. The tab pages are labels naming their location.
class TeamShellPreview : public previews::RoutedPreview {
 public:
  explicit TeamShellPreview(QWidget* parent = nullptr);
};

}  // namespace qv::teams
