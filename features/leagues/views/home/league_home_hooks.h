#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "features/leagues/models/league_section.h"

namespace qv::platform::state {
class Container;
}

namespace qv::leagues {

// What the league home needs from above the features: the remembered last
// league and surface (device preferences the app keeps), and the pages of
// the sections this feature does not build.
struct LeagueHomeHooks {
  std::function<std::optional<QString>(platform::state::Container&)> lastViewedLeague;
  std::function<void(platform::state::Container&, const QString& orgId)> saveLastViewedLeague;
  // Records that the last surface viewed was a league.
  std::function<void(platform::state::Container&)> saveLeagueSurface;
  // The page of a section embedded in the home; null for none.
  std::function<QWidget*(LeagueSection section, const QString& orgId)> sectionPage;
};

}  // namespace qv::leagues
