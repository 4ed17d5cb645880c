#pragma once

#include <QString>

#include "features/teams/views/previews/preview_backend.h"

namespace qv::leagues {

// The league home and its dues roll-up, for looking at them: the owner of a
// soccer league of nine teams in the third week of its season, with games
// this week, a team behind on its league dues, one without a manager and a
// pending invite. `screen` is "league-home", "league-rollup",
// "league-tools", "league-schedule", "league-standings", "league-result",
// "league-game-create", "league-bracket" (eight seeds, two quarterfinals
// played), "league-seasons", "league-new-season" or "league-divisions", each
// also with "-dark".
class LeaguePreview : public teams::previews::RoutedPreview {
 public:
  explicit LeaguePreview(const QString& screen, QWidget* parent = nullptr);

  static bool knows(const QString& screen);
};

}  // namespace qv::leagues
