#pragma once

#include <QString>

#include "features/teams/views/previews/preview_backend.h"

namespace qv::teams {

// The roster, the team settings and the seasons on their own, for looking
// at them: an admin of a hockey team with a full roster, a next game with
// answers, dues and an earlier season. `screen` is "roster",
// "team-settings", "start-season" (the sheet over the roster) or
// "season-history".
class TeamPagesPreview : public previews::RoutedPreview {
 public:
  explicit TeamPagesPreview(const QString& screen, QWidget* parent = nullptr);

  static bool knows(const QString& screen);
};

}  // namespace qv::teams
