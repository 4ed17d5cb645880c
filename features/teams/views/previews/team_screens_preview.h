#pragma once

#include <QString>

#include "features/teams/views/previews/preview_backend.h"

namespace qv::teams {

// A team screen on its own, for looking at it: an in-memory backend with a
// signed-in member of three teams and the screen's route open. `screen` is
// "my-teams", "create-team" or "jersey-designer" (set-up, for a hockey team).
class TeamScreensPreview : public previews::RoutedPreview {
 public:
  explicit TeamScreensPreview(const QString& screen, QWidget* parent = nullptr);

  static bool knows(const QString& screen);
};

}  // namespace qv::teams
